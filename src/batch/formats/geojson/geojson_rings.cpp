// geojson_rings.cpp - a feature's coordinates into its rings: the shape of
// their arrays, each position and ring checked, and the coordinates read
// ahead of the parser where they lie whole in the bytes read.
#include "geojson_rings.h"

#include "fields.h"

void FeatureRings::clear() {
  xs_.clear();
  ys_.clear();
  rings_.clear();
  counted_ = 0;
}

void FeatureRings::measure(Measure& measure) const {
  size_t from = 0;
  for (const Ring& ring : rings_) {
    for (size_t i = from; i < ring.end; ++i) measure.point(xs_[i], ys_[i]);
    measure.ring(ring.role);
    from = ring.end;
  }
}

void FeatureRings::begin_geometry(Geometry& g, uint64_t line) {
  g = {};
  g.points_mark = xs_.size();
  g.rings_mark = rings_.size();
  g.counted_mark = counted_;
  g.line = line;
}

void FeatureRings::end_polygons(Geometry& g, int leaf) {
  g.polygons = true;
  if (!g.coordinates) g.note(Fault::MalformedJson, g.line);
  else if (g.leaf != 0 && g.leaf != leaf) g.note(Fault::MalformedJson, g.coordinates_line);
  // Empty arrays closed before the positions' depth was known: an empty
  // ring, or an empty position.
  for (int d = leaf - 1; d <= max_coordinate_depth; ++d)
    if (g.empty_line[static_cast<size_t>(d)] != 0)
      g.note(d == leaf - 1 ? Fault::RingTooShort : Fault::MalformedJson,
             g.empty_line[static_cast<size_t>(d)]);
}

void FeatureRings::drop(Geometry& g) {
  xs_.resize(g.points_mark);
  ys_.resize(g.points_mark);
  rings_.resize(g.rings_mark);
  counted_ = g.counted_mark;
  g.polygons = false;
  g.fault = Fault::None;
}

// Coordinates: nested arrays whose innermost hold numbers. Once a fault is
// noted, nothing more is kept of the geometry.

void FeatureRings::begin_coordinates(Geometry& g, uint64_t line) {
  g.coordinates = true;
  g.coordinates_line = line;
  level_ = 0;
  numbers_ = 0;
  point_fault_line_ = 0;
  open(g, line);
}

void FeatureRings::open(Geometry& g, uint64_t line) {
  ++level_;
  if (level_ > max_coordinate_depth || (g.leaf != 0 && level_ > g.leaf)) {
    g.note(Fault::MalformedJson, line);
    return;
  }
  size_t d = static_cast<size_t>(level_);
  elements_[d] = 0;
  kept_at_[d] = xs_.size();
  numbers_ = 0;
}

bool FeatureRings::close(Geometry& g, uint64_t line) {
  int level = level_--;
  if (level > max_coordinate_depth || (g.leaf != 0 && level > g.leaf)) return level_ == 0;
  size_t d = static_cast<size_t>(level);
  if (level_ > 0) ++elements_[d - 1];
  if (g.leaf == 0) {
    if (elements_[d] == 0 && g.empty_line[d] == 0) g.empty_line[d] = line;
  } else if (g.fault == Fault::None && level == g.leaf) {
    position(g, line);
  } else if (g.fault == Fault::None && level == g.leaf - 1) {
    ring(g, d, line);
  }
  return level_ == 0;
}

// A position: its X and Y kept. One the measure cannot take (a latitude
// beyond +-90) is kept too, and is its ring's fault once the ring is read
// whole, as the measure would find it: its positions then all count.
void FeatureRings::position(Geometry& g, uint64_t line) {
  if (numbers_ < 2) return g.note(Fault::MalformedJson, line);
  // One more than the limit may be a ring's closing position; the feature's
  // whole count is looked at as each ring closes.
  ++counted_;
  if (xs_.size() - kept_at_[static_cast<size_t>(g.leaf - 1)] > max_points_ + 1)
    return g.note(Fault::TooManyPoints, line);
  if (Fault fault = measure_.point_fault(x_, y_); fault != Fault::None && point_fault_line_ == 0) {
    point_fault_ = fault;
    point_fault_line_ = y_line_;
  }
  last_position_line_ = line;
  xs_.push_back(x_);
  ys_.push_back(y_);
}

// A ring: the first of its polygon is the outer one.
void FeatureRings::ring(Geometry& g, size_t d, uint64_t line) {
  size_t first = kept_at_[d], count = xs_.size() - first;
  uint64_t point_fault_line = point_fault_line_;
  point_fault_line_ = 0;
  if (count < 4) return g.note(Fault::RingTooShort, count ? last_position_line_ : line);
  if (xs_[first] != xs_.back() || ys_[first] != ys_.back())
    return g.note(Fault::RingNotClosed, last_position_line_);
  // The closing position is no turning point.
  if (--counted_ > max_points_) return g.note(Fault::TooManyPoints, line);
  if (point_fault_line != 0) return g.note(point_fault_, point_fault_line);
  rings_.push_back({xs_.size(), elements_[d - 1] == 1 ? Role::Outer : Role::Hole});
}

void FeatureRings::number(Geometry& g, std::string_view text, uint64_t line) {
  size_t d = static_cast<size_t>(level_);
  if (level_ <= max_coordinate_depth) ++elements_[d];
  if (g.leaf == 0) g.leaf = level_;
  if (level_ != g.leaf) return g.note(Fault::MalformedJson, line);
  if (g.fault != Fault::None) return;
  Coordinate c = read_coordinate(text, false);
  if (c.fault != Fault::None) return g.note(c.fault, line);
  if (numbers_ == 0) x_ = c.value;
  if (numbers_ == 1) {
    y_ = c.value;
    y_line_ = line;
  }
  ++numbers_;
}

// Coordinates read ahead of the parser, in the bytes already read, when they
// are plain JSON: arrays of numbers and blanks, ending before the bytes do.
// They are handed on as the parser's events would hand them, and the parser
// then meets ":0" in place of their last two bytes, a value it reads as
// any other. Anything else is left to the parser. This is where
// a file's bytes mostly lie, and the parser's way through a number costs
// several times this.

namespace {

const char* skip_json_blanks(const char* p, uint64_t& lfs) {
  for (;; ++p) {
    if (*p == '\n') ++lfs;
    else if (*p != ' ' && *p != '\t' && *p != '\r') return p;
  }
}


// The end of the JSON number at p, or nullptr when there is none, or one
// the parser might take otherwise (long, or of a large exponent). The
// bytes end in a NUL.
const char* json_number_end(const char* p) {
  const char* start = p;
  if (*p == '-') ++p;
  if (*p == '0') ++p;
  else if (*p >= '1' && *p <= '9') while (is_json_digit(*p)) ++p;
  else return nullptr;
  if (*p == '.') {
    if (!is_json_digit(*++p)) return nullptr;
    while (is_json_digit(*p)) ++p;
  }
  if (*p == 'e' || *p == 'E') {
    if (*++p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (is_json_digit(*p)) ++p;
    if (p == digits || p - digits > 2) return nullptr;
  }
  return p - start <= 64 ? p : nullptr;
}

}  // namespace

bool FeatureRings::read_ahead(Geometry& g, JsonStream& stream) {
  // First the whole value is checked and cut into its tokens, then read.
  uint64_t lfs = 0;
  const char* p = skip_json_blanks(stream.next(), lfs);
  if (*p++ != ':') return false;
  p = skip_json_blanks(p, lfs);
  if (*p != '[') return false;
  tokens_.clear();
  int depth = 0;
  for (bool expect_value = true;; p = skip_json_blanks(p, lfs)) {
    if (expect_value && *p == '[') {
      if (++depth > max_coordinate_depth) return false;
      tokens_.push_back({p++, 1, lfs});
      continue;
    }
    if (expect_value && *p != ']') {
      const char* end = json_number_end(p);
      if (!end) return false;
      tokens_.push_back({p, static_cast<uint32_t>(end - p), lfs});
      p = end;
      expect_value = false;
    } else if (*p == ',' && !expect_value) {
      ++p;
      expect_value = true;
    } else if (*p == ']' && (!expect_value || tokens_.back().text[0] == '[')) {
      tokens_.push_back({p++, 1, lfs});
      expect_value = false;
      if (--depth == 0) break;
    } else {
      return false;
    }
  }
  // A number's byte right after them would join the stand-in into a
  // number; the parser is left to find the fault.
  if (is_json_digit(*p) || *p == '.' || *p == 'e' || *p == 'E' || *p == '-' || *p == '+') return false;
  // Now as the parser would: each event at its line.
  uint64_t line = stream.line();
  begin_coordinates(g, line + tokens_.front().lfs);
  for (size_t i = 1; i < tokens_.size(); ++i) {
    const Token& token = tokens_[i];
    if (token.text[0] == '[') open(g, line + token.lfs);
    else if (token.text[0] == ']') close(g, line + token.lfs);
    else number(g, {token.text, token.length}, line + token.lfs);
  }
  stream.take_ahead(p, lfs, ":0");
  return true;
}

void FeatureRings::wrong_value(Geometry& g, uint64_t line) {
  if (level_ <= max_coordinate_depth) ++elements_[static_cast<size_t>(level_)];
  g.note(Fault::MalformedJson, line);
}

