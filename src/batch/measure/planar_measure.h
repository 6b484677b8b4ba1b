// planar_measure.h - the exact planar measure: each ring's area by the
// calculator's own shoelace computation, in metres or feet.
#pragma once

#include "measure.h"

class PlanarMeasure final : public Measure {
 public:
  // Extended::start() must have run: the feet's factor is computed here.
  PlanarMeasure(Sink& sink, Units units);
  // In a unit of that many metres (a CRS's): the units above for 1, 0.3048
  // and 1200.0 / 3937.0.
  PlanarMeasure(Sink& sink, double metres_per_unit);

 private:
  Fault ring_area(const double* x, const double* y, size_t count, double& area) const override;
  double square_metres(double area) const override;

  bool scaled_;  // square units are not square metres
  Extended square_metres_per_unit_;
};
