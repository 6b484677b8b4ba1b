// geodesic_measure.cpp - the net area of a contour's rings on the ellipsoid.
//
// Each ring is the polygon whose edges are the geodesics between its points,
// in order, the last back to the first; its area is GeographicLib's signed
// one (not reversed): positive counter-clockwise with longitude to the right
// and latitude up, and the smaller of the two regions the ring divides the
// ellipsoid into. A point list's contour is one ring, signed. A polygon's
// area starts at +0.0 and adds the magnitude of its outer rings and
// subtracts that of its holes, each step stored to double with its checks,
// as in the plane. The square metres are then divided by 10,000 as the
// planar ones are.
#include "geodesic_measure.h"

#include <cmath>

#include "area.h"
#include "failure.h"
#include "store_double.h"

GeodesicMeasure::GeodesicMeasure(Sink& sink, const GeographicLib::Geodesic& earth)
    : sink_(sink), polygon_(earth) {}

void GeodesicMeasure::begin(bool has_id, std::string_view id, uint64_t line) {
  contour_ = {has_id, id, contour_.ordinal + 1, 0, Extended(), 0.0, Fault::None, line};
  fault_ = Fault::None;
  xs_.clear();
  ys_.clear();
}

bool GeodesicMeasure::ring(Role role) {
  size_t count = xs_.size();
  if (role != Role::Contour && count > 0) --count;  // the closing point
  for (size_t i = 0; i < count && fault_ == Fault::None; ++i)
    if (!(std::fabs(ys_[i]) <= 90)) fault_ = Fault::LatitudeOutOfRange;
  if (fault_ == Fault::None) {
    polygon_.Clear();
    for (size_t i = 0; i < count; ++i) polygon_.AddPoint(ys_[i], xs_[i]);
    double perimeter, area = 0;
    polygon_.Compute(false, true, perimeter, area);
    try {
      if (role == Role::Contour) {
        contour_.area = store_double_inline(Extended(area));
      } else {
        Extended total(contour_.area), magnitude(std::fabs(area));
        contour_.area = store_double_inline(role == Role::Outer ? total + magnitude : total - magnitude);
      }
    } catch (const Exception& failure) {
      fault_ = fault_of(failure);
    }
  }
  xs_.clear();
  ys_.clear();
  return fault_ == Fault::None;
}

void GeodesicMeasure::end(uint64_t points, Fault fault, uint64_t line) {
  contour_.points = points;
  if (fault == Fault::None && fault_ == Fault::None) contour_.hectares = hectares(contour_.area);
  if (fault != Fault::None) {
    contour_.fault = fault;
    contour_.line = line;
  } else {
    contour_.fault = fault_;  // at the contour's first line
  }
  sink_.contour(contour_);
}
