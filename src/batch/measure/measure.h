// measure.h - what the readers hand their geometries to: a measure takes
// each contour's rings point by point and hands its area to a sink.
//
// A reader calls, for each contour or feature in file order: begin; for each
// ring, point for each of its points, then ring; and end, with the fault it
// found, if any. Each kind of measure (planar, geodesic) gives the area of a
// ring; the rest is the same for all, in measure.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contour.h"
#include "units.h"

// What a ring is to its contour.
enum class Role : uint8_t {
  Contour,  // the contour itself, its points as given (a point list): the signed area
  Outer,    // a polygon's first ring, closed (its last point repeats the first): +|area|
  Hole,     // each further ring of a polygon, closed: -|area|
  Winding,  // a ring, closed, whose direction tells its role (a Shapefile's): a
            // clockwise ring is outer, a counter-clockwise one a hole; but a
            // contour with no clockwise ring was wound the wrong way, and all
            // its rings are outer. The contour's area is summed at its end.
};

// The coordinates a measure was given, for the warning that they look like
// degrees: whether every X lies within +-180 and every Y within +-90.
struct CoordinateRange {
  bool any = false;
  bool within_degrees = true;

  void add(double x, double y) {
    any = true;
    if (!(x >= -180.0 && x <= 180.0 && y >= -90.0 && y <= 90.0)) within_degrees = false;
  }
  bool looks_like_degrees() const { return any && within_degrees; }
  void add(const CoordinateRange& other) {
    any |= other.any;
    within_degrees &= other.within_degrees;
  }
};


// Contours as a reader handed them to a measure, in order, with what it
// said of the file between them: the points of each contour's rings, and
// what the measure computes of each. A measure fills one contour at a time;
// a pipeline (pipeline.h) gathers many, for other threads to compute.
struct Block {
  // A contour to compute, or computed already (a Result); a message.
  enum class Kind : uint8_t { Contour, Result, Note, FileFault, Layer };
  struct Ring {
    size_t end;  // the index in xs and ys past its last point
    Role role;
  };
  struct Entry {
    Kind kind;
    bool prefix_ids;   // of a Layer
    Contour contour;   // of a Contour: its id is set by contour_at; its
                       // line is its first until it is computed
    uint64_t fault_line;  // where the reader's fault lies, if it found one
    size_t text_end;   // its text (a contour's id, a message or a layer's
                       // name) ends here in text, where the previous one's ends
    size_t rings_end;  // its rings end here in rings, and its points in xs
    size_t points_end; // and ys, where the previous one's end
  };
  std::vector<double> xs, ys;
  std::vector<Ring> rings;
  std::vector<Entry> entries;
  std::string text;
  std::vector<double> winding;  // the signed areas of a contour's Winding rings, as it is computed

  // An entry's text.
  std::string_view text_of(size_t entry) const;
  // A contour's entry, its id pointing into text.
  Contour contour_at(size_t entry) const;
  // A message or layer entry.
  void add(Kind kind, std::string_view text, bool prefix_ids = false);
  // The contour entries of other, as they are, after these.
  void append(const Block& other);
  // Hands each entry to the sink, in order.
  void replay(Sink& sink) const;
  void clear();
};

class Measure;

// What takes the contours a measure reads, for that measure to compute them
// elsewhere (a pipeline, pipeline.h).
class BlockSink {
 public:
  // The contour just read: the last entry of staged.
  virtual void add(const Block& staged, const Measure& measure) = 0;

 protected:
  ~BlockSink() = default;
};

// The part every measure shares: the contour being read, its rings' points,
// and their net area and fault; an implementation gives the area of one
// ring, and the square metres of an area in its units.
//
// A contour is computed when it ends, and its result handed to the sink; or,
// once the measure hands its contours to a block sink, elsewhere (on another
// thread), with the same result. A ring's fault ends the contour's area there: its
// points are then the turning points of its rings up to that one, whatever
// the reader read after it.
//
// Every reader counts a failed contour's points by the same rule: those read
// whole before its fault, the turning points of the rings before the one at
// fault and that ring's points before the one at fault; a fault found once
// the ring is read counts all of it (all its points for a ring too short or
// not closed, its turning points for a latitude out of range or a failed
// area, as here). An empty geometry is a contour of no rings: 0 points and
// an area of 0.
class Measure {
 public:
  // A contour begins: its id (a view valid until end), or none, and the
  // line it starts at, where a fault of its area lies.
  void begin(bool has_id, std::string_view id, uint64_t line);
  // A point of the ring being read, kept until the contour ends: inline in
  // the readers, as it comes for every point.
  void point(double x, double y) {
    range_.add(x, y);
    stage_->xs.push_back(x);
    stage_->ys.push_back(y);
  }
  // A ring's points all at once, as point takes them one at a time:
  // load(i, x, y) gives the i-th, or false for a point not to be taken,
  // which gives back the ring's points taken so far. The index of that
  // point, or count when all are taken. Inline too, and the vectors grown
  // once a ring rather than point by point.
  template <typename Load>
  size_t points(size_t count, Load load) {
    Block& block = *stage_;
    size_t at = block.xs.size();
    block.xs.resize(at + count);
    block.ys.resize(at + count);
    double* xs = block.xs.data() + at;
    double* ys = block.ys.data() + at;
    bool within = true;
    for (size_t i = 0; i < count; ++i) {
      if (!load(i, xs[i], ys[i])) {
        block.xs.resize(at);
        block.ys.resize(at);
        return i;
      }
      within &= (xs[i] >= -180.0) & (xs[i] <= 180.0) & (ys[i] >= -90.0) & (ys[i] <= 90.0);
    }
    if (count > 0) range_.add(CoordinateRange{true, within});
    return count;
  }
  // The points since the last ring make a ring of that role, whose area
  // goes into the contour's: a Contour ring's signed area is the
  // contour's; a polygon's area starts at +0.0 and adds the magnitude of
  // each outer ring and subtracts that of each hole, each step stored to
  // double with its checks.
  void ring(Role role) { stage_->rings.push_back({stage_->xs.size(), role}); }
  // The contour ends, with its turning points, and the fault the reader found
  // in it at that line, if any; it is computed, or goes to the block sink.
  void end(uint64_t points, Fault fault = Fault::None, uint64_t line = 0);

  // From here on every contour goes to the block sink, which computes it
  // with this measure elsewhere (on one of a pipeline's threads).
  void measure_in(BlockSink& blocks) { blocks_ = &blocks; }
  // From here on every contour goes into the block, uncomputed.
  void measure_into(Block& block) { stage_ = &block; }
  // The results of a block's contours, computed as end does. Safe on any
  // thread while the measure lives, as it changes only the block.
  void compute(Block& block) const;

  // The fault of a point that cannot be measured (a latitude beyond +-90,
  // in degrees), or None: a reader may name the point's own line.
  virtual Fault point_fault(double /*x*/, double /*y*/) const { return Fault::None; }

  // Every point it was given: whether they all look like degrees.
  const CoordinateRange& range() const { return range_; }

 protected:
  explicit Measure(Sink& sink) : sink_(sink) {}
  ~Measure() = default;

  // The signed area of the ring of those points (its closing point left
  // out), in square units, or its fault; a failure of the core may also be
  // thrown.
  virtual Fault ring_area(const double* x, const double* y, size_t count, double& area) const = 0;
  // The square metres of a contour's area in square units.
  virtual double square_metres(double area) const { return area; }

 private:
  void compute_contour(Block& block, size_t first_ring, size_t first_point,
                       Block::Entry& entry) const;

  friend class MeasureCopy;

  Sink& sink_;
  BlockSink* blocks_ = nullptr;
  Block staged_;  // the contour being read
  Block* stage_ = &staged_;  // where it is read into: there, or a block
  uint64_t ordinal_ = 0;
  CoordinateRange range_;
};

// A measure that reads for another on another thread: the same areas, with
// its own contour being read and its own ordinals, from 1. Each contour goes
// into the block, for the other to compute.
class MeasureCopy final : public Measure {
 public:
  MeasureCopy(const Measure& of, Block& into) : Measure(of.sink_), of_(of) { measure_into(into); }
  Fault point_fault(double x, double y) const override { return of_.point_fault(x, y); }

 private:
  Fault ring_area(const double* x, const double* y, size_t count, double& area) const override {
    return of_.ring_area(x, y, count, area);
  }
  double square_metres(double area) const override { return of_.square_metres(area); }

  const Measure& of_;
};
