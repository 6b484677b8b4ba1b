// planar_measure.h - the exact planar measure: each ring's area by the
// calculator's own shoelace computation, the net area of a contour's rings,
// in hectares.
#pragma once

#include "measure.h"

class PlanarMeasure final : public Measure {
 public:
  // Extended::start() must have run: the feet's factor is computed here.
  PlanarMeasure(Sink& sink, Units units);

  void begin(bool has_id, std::string_view id, uint64_t line) override;
  bool ring(Role role) override;
  void end(uint64_t points, Fault fault = Fault::None, uint64_t line = 0) override;

 private:
  Sink& sink_;
  bool feet_;
  Extended square_metres_per_unit_;
  Contour contour_{};
  Fault fault_ = Fault::None;  // of the area
};
