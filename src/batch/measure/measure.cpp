// measure.cpp - what every measure does with the rings a reader hands it:
// each ring's area, as the measure's kind computes it, into the contour's
// net area, and the contour's hectares or fault to the sink; and the block
// that carries contours to the threads that compute them.
#include "measure.h"

#include <cmath>

#include "area.h"
#include "failure.h"
#include "store_double.h"

std::string_view Block::text_of(size_t entry) const {
  size_t begin = entry == 0 ? 0 : entries[entry - 1].text_end;
  return std::string_view(text).substr(begin, entries[entry].text_end - begin);
}

Contour Block::contour_at(size_t entry) const {
  Contour contour = entries[entry].contour;
  contour.id = text_of(entry);
  return contour;
}

void Block::add(Kind kind, std::string_view message, bool prefix_ids) {
  text += message;
  entries.push_back({kind, prefix_ids, Contour{}, 0, text.size(), rings.size(), xs.size()});
}

void Block::append(const Block& other) {
  size_t points = xs.size(), ring_count = rings.size(), text_size = text.size();
  xs.insert(xs.end(), other.xs.begin(), other.xs.end());
  ys.insert(ys.end(), other.ys.begin(), other.ys.end());
  for (Ring ring : other.rings) rings.push_back({ring.end + points, ring.role});
  text += other.text;
  for (Entry entry : other.entries) {
    entry.text_end += text_size;
    entry.rings_end += ring_count;
    entry.points_end += points;
    entries.push_back(entry);
  }
}

void Block::replay(Sink& sink) const {
  for (size_t i = 0; i < entries.size(); ++i) {
    switch (entries[i].kind) {
      case Kind::Contour:
      case Kind::Result: sink.contour(contour_at(i)); break;
      case Kind::Note: sink.note(text_of(i)); break;
      case Kind::FileFault: sink.file_fault(text_of(i)); break;
      case Kind::Layer: sink.layer(text_of(i), entries[i].prefix_ids); break;
    }
  }
}

void Block::clear() {
  xs.clear();
  ys.clear();
  rings.clear();
  entries.clear();
  text.clear();
}

void Measure::begin(bool has_id, std::string_view id, uint64_t line) {
  if (stage_ == &staged_) staged_.clear();
  stage_->text += id;
  ++ordinal_;
  stage_->entries.push_back({Block::Kind::Contour, false,
                             Contour{has_id, {}, ordinal_, 0, Extended(), 0.0, Fault::None, line,
                                     false},
                             0, stage_->text.size(), 0, 0});
}

void Measure::end(uint64_t points, Fault fault, uint64_t line) {
  Block::Entry& entry = stage_->entries.back();
  entry.rings_end = stage_->rings.size();
  entry.points_end = stage_->xs.size();
  entry.contour.points = points;
  entry.contour.fault = fault;
  entry.fault_line = line;
  if (stage_ != &staged_) return;
  if (blocks_) return blocks_->add(staged_, *this);
  compute(staged_);
  sink_.contour(staged_.contour_at(0));
}

void Measure::compute(Block& block) const {
  size_t first_ring = 0, first_point = 0;
  for (Block::Entry& entry : block.entries) {
    if (entry.kind == Block::Kind::Contour) compute_contour(block, first_ring, first_point, entry);
    first_ring = entry.rings_end;
    first_point = entry.points_end;
  }
}

namespace {

// The area plus the ring's magnitude, for an outer ring, or minus it,
// stored to double with its checks.
double add_magnitude(double total, double area, bool outer) {
  Extended sum(total), magnitude(std::fabs(area));
  return store_double_inline(outer ? sum + magnitude : sum - magnitude);
}

}  // namespace

// A contour's rings, in order, into its area. Winding rings are summed at
// the end: +|area| for each clockwise (negative) one and -|area| for each
// counter-clockwise one, or +|area| for every one when none is clockwise.
// A ring's fault is the contour's, at its first line; else the reader's, at
// its line.
void Measure::compute_contour(Block& block, size_t first_ring, size_t first_point,
                              Block::Entry& entry) const {
  std::vector<double>& winding = block.winding;
  winding.clear();
  Contour& contour = entry.contour;
  uint64_t turning = 0;
  size_t from = first_point;
  Fault fault = Fault::None;
  try {
    for (size_t r = first_ring; r < entry.rings_end && fault == Fault::None; ++r) {
      const Block::Ring& ring = block.rings[r];
      size_t count = ring.end - from;
      if (ring.role != Role::Contour && count > 0) --count;  // the closing point
      turning += count;
      double area = 0.0;
      fault = ring_area(block.xs.data() + from, block.ys.data() + from, count, area);
      from = ring.end;
      if (fault != Fault::None) break;
      if (ring.role == Role::Winding) winding.push_back(area);
      else if (ring.role == Role::Contour) contour.area = store_double_inline(Extended(area));
      else contour.area = add_magnitude(contour.area, area, ring.role == Role::Outer);
    }
  } catch (const Exception& failure) {
    fault = fault_of(failure);
  }
  if (fault != Fault::None) {
    contour.fault = fault;
    contour.points = turning;
    return;
  }
  if (contour.fault != Fault::None) {
    contour.line = entry.fault_line;
    return;
  }
  bool clockwise = false, counter = false;
  for (double area : winding) {
    clockwise |= area < 0;
    counter |= area > 0;
  }
  contour.wound_backwards = counter && !clockwise;
  try {
    for (double area : winding) contour.area = add_magnitude(contour.area, area, area < 0 || !clockwise);
  } catch (const Exception& failure) {
    contour.fault = fault_of(failure);
    return;
  }
  contour.hectares = hectares(square_metres(contour.area));
}
