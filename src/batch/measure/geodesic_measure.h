// geodesic_measure.h - the measure of coordinates in degrees: each ring the
// geodesic polygon on an ellipsoid, by GeographicLib's PolygonArea.
#pragma once

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include "measure.h"

class GeodesicMeasure final : public Measure {
 public:
  // X is the longitude and Y the latitude, in degrees, or in an angular
  // unit of that many degrees. The geodesic may be shared with other
  // measures and threads; each ring is a polygon of its own.
  GeodesicMeasure(Sink& sink, const GeographicLib::Geodesic& earth, double degrees_per_unit = 1.0);

  Fault point_fault(double x, double y) const override;

 private:
  Fault ring_area(const double* x, const double* y, size_t count, double& area) const override;

  const GeographicLib::Geodesic& earth_;
  double degrees_per_unit_;
};
