// measure.h - what the readers hand their geometries to: a measure takes
// each contour's rings point by point and hands its area to a sink.
//
// A reader calls, for each contour or feature in file order: begin; for each
// ring, point for each of its points, then ring; and end, with the fault it
// found, if any. Each kind of measure (planar, geodesic) gives the area of a
// ring; the rest is the same for all, in measure.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "contour.h"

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
};

// The unit of a file's coordinates (-u): planar ones, or degrees of
// longitude and latitude.
enum class Units : uint8_t { Metres, Feet, UsSurveyFeet, Degrees };

// The part every measure shares: the contour being read, its points, the
// net area of its rings and its fault; an implementation gives the area of
// one ring, and the square metres of an area in its units.
class Measure {
 public:
  // A contour begins: its id (a view valid until end), or none, and the
  // line it starts at, where a fault of its area lies.
  void begin(bool has_id, std::string_view id, uint64_t line);
  // A point of the ring being read, kept until the ring ends: inline in the
  // readers, as it comes for every point.
  void point(double x, double y) {
    range_.add(x, y);
    xs_.push_back(x);
    ys_.push_back(y);
  }
  // The points since the last ring make a ring of that role, whose area
  // goes into the contour's: a Contour ring's signed area is the
  // contour's; a polygon's area starts at +0.0 and adds the magnitude of
  // each outer ring and subtracts that of each hole, each step stored to
  // double with its checks. Returns false when the contour has failed, so
  // that the reader may skip the rest of it.
  bool ring(Role role);
  // The contour ends, with its turning points, and the fault the reader found
  // in it at that line, if any; its result goes to the sink.
  void end(uint64_t points, Fault fault = Fault::None, uint64_t line = 0);

  // The fault of a point that cannot be measured (a latitude beyond +-90,
  // in degrees), or None: a reader may name the point's own line.
  virtual Fault point_fault(double /*x*/, double /*y*/) const { return Fault::None; }

  // Every point it was given: whether they all look like degrees.
  const CoordinateRange& range() const { return range_; }
  // Whether the contour that ended last had Winding rings wound the wrong way.
  bool wound_backwards() const { return wound_backwards_; }

 protected:
  explicit Measure(Sink& sink) : sink_(sink) {}
  ~Measure() = default;

  // The signed area of the ring of those points (its closing point left
  // out), in square units, or its fault; a failure of the core may also be
  // thrown.
  virtual Fault ring_area(const double* x, const double* y, size_t count, double& area) = 0;
  // The square metres of a contour's area in square units.
  virtual double square_metres(double area) { return area; }

 private:
  void add_magnitude(double area, bool outer);
  void sum_winding();

  Sink& sink_;
  std::vector<double> xs_, ys_;  // the ring being read
  std::vector<double> winding_;  // the signed areas of the contour's Winding rings
  bool wound_backwards_ = false;
  CoordinateRange range_;
  Contour contour_{};
  Fault fault_ = Fault::None;  // of the area
};
