// geodesic_measure.h - the measure of coordinates in degrees: each ring the
// geodesic polygon on an ellipsoid, by GeographicLib's PolygonArea, the net
// area of a contour's rings in hectares.
#pragma once

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include "ellipsoid.h"
#include "measure.h"

class GeodesicMeasure final : public Measure {
 public:
  // X is the longitude and Y the latitude, in degrees. The geodesic may be
  // shared with other measures; each keeps its own polygon.
  GeodesicMeasure(Sink& sink, const GeographicLib::Geodesic& earth);

  void begin(bool has_id, std::string_view id, uint64_t line) override;
  bool ring(Role role) override;
  void end(uint64_t points, Fault fault = Fault::None, uint64_t line = 0) override;

 private:
  Sink& sink_;
  GeographicLib::PolygonArea polygon_;
  Contour contour_{};
  Fault fault_ = Fault::None;  // of the area
};
