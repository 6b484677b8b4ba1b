// geodesic_measure.cpp - the area of a ring on the ellipsoid.
//
// A ring is the polygon whose edges are the geodesics between its points, in
// order, the last back to the first. Its area is GeographicLib's signed one
// (not reversed): positive counter-clockwise with longitude to the right and
// latitude up, and the smaller of the two regions the ring divides the
// ellipsoid into. A latitude beyond +-90 is the contour's fault; any finite
// longitude is GeographicLib's to take.
#include "geodesic_measure.h"

#include <cmath>

GeodesicMeasure::GeodesicMeasure(Sink& sink, const GeographicLib::Geodesic& earth,
                                 double degrees_per_unit)
    : Measure(sink), earth_(earth), degrees_per_unit_(degrees_per_unit) {}

Fault GeodesicMeasure::point_fault(double, double y) const {
  return std::fabs(y * degrees_per_unit_) <= 90 ? Fault::None : Fault::LatitudeOutOfRange;
}

Fault GeodesicMeasure::ring_area(const double* x, const double* y, size_t count,
                                 double& area) const {
  for (size_t i = 0; i < count; ++i)
    if (Fault fault = point_fault(x[i], y[i]); fault != Fault::None) return fault;
  GeographicLib::PolygonArea polygon(earth_);
  // In degrees: each coordinate times the degrees of its unit, which for
  // the degree itself, 1, leaves it as it is.
  for (size_t i = 0; i < count; ++i)
    polygon.AddPoint(y[i] * degrees_per_unit_, x[i] * degrees_per_unit_);
  double perimeter;
  polygon.Compute(false, true, perimeter, area);
  return Fault::None;
}
