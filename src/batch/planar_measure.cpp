// planar_measure.cpp - the net area of a contour's rings in the plane.
//
// A point list's contour is one ring whose signed area is the contour's, as
// the dialogue computes it. A polygon's area starts at +0.0 and adds the
// magnitude of its outer rings and subtracts that of its holes, each step
// stored to double with its checks. Each ring is computed as soon as it
// ends, so memory grows with the largest ring.
//
// Coordinates in feet are never converted one by one: the area in square
// feet, the double the computation gives, is multiplied once in extended
// precision by the square metres of a square foot (itself rounded once to
// the extended type), stored to double, and divided by 10,000 as metres are.
#include "planar_measure.h"

#include <cmath>

#include "area.h"
#include "failure.h"
#include "store_double.h"

PlanarMeasure::PlanarMeasure(Sink& sink, Units units)
    : sink_(sink), feet_(units != Units::Metres) {
  // 0.3048^2 = 0.09290304 for the international foot; (1200/3937)^2 =
  // 1440000/15499969 for the US survey foot. Each is one rounded division.
  if (units == Units::Feet) square_metres_per_unit_ = Extended(9290304.0) / Extended(100000000.0);
  if (units == Units::UsSurveyFeet)
    square_metres_per_unit_ = Extended(1440000.0) / Extended(15499969.0);
}

void PlanarMeasure::begin(bool has_id, std::string_view id, uint64_t line) {
  contour_ = {has_id, id, contour_.ordinal + 1, 0, Extended(), 0.0, Fault::None, line};
  fault_ = Fault::None;
  xs_.clear();
  ys_.clear();
}

bool PlanarMeasure::ring(Role role) {
  size_t count = xs_.size();
  if (role != Role::Contour && count > 0) --count;  // the closing point
  if (fault_ == Fault::None) {
    try {
      double area = contour_area<store_double_inline>(xs_.data(), ys_.data(), count);
      if (role == Role::Contour) {
        contour_.area = area;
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

void PlanarMeasure::end(uint64_t points, Fault fault, uint64_t line) {
  contour_.points = points;
  if (fault == Fault::None && fault_ == Fault::None) {
    // A factor below 1 takes no finite area out of the double range.
    double square_metres = contour_.area;
    if (feet_) square_metres = store_double_inline(Extended(contour_.area) * square_metres_per_unit_);
    contour_.hectares = hectares(square_metres);
  }
  if (fault != Fault::None) {
    contour_.fault = fault;
    contour_.line = line;
  } else {
    contour_.fault = fault_;  // at the contour's first line
  }
  sink_.contour(contour_);
}
