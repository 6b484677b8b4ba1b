// planar_measure.h - the exact planar measure: each ring's area by the
// calculator's own shoelace computation, in metres or feet.
#pragma once

#include "measure.h"

class PlanarMeasure final : public Measure {
 public:
  // Extended::start() must have run: the feet's factor is computed here.
  PlanarMeasure(Sink& sink, Units units);

 private:
  Fault ring_area(const double* x, const double* y, size_t count, double& area) override;
  double square_metres(double area) override;

  bool feet_;
  Extended square_metres_per_unit_;
};
