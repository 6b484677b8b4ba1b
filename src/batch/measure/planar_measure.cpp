// planar_measure.cpp - the area of a ring in the plane.
//
// A ring's area is the dialogue's, every step rounded as it rounds them.
// Coordinates in feet are never converted one by one: the area in square
// feet, the double the computation gives, is multiplied once in extended
// precision by the square metres of a square foot (itself rounded once to
// the extended type), stored to double, and divided by 10,000 as metres are.
#include "planar_measure.h"

#include "area.h"
#include "store_double.h"

PlanarMeasure::PlanarMeasure(Sink& sink, Units units)
    : Measure(sink), scaled_(units != Units::Metres) {
  // 0.3048^2 = 0.09290304 for the international foot; (1200/3937)^2 =
  // 1440000/15499969 for the US survey foot. Each is one rounded division.
  if (units == Units::Feet) square_metres_per_unit_ = Extended(9290304.0) / Extended(100000000.0);
  if (units == Units::UsSurveyFeet)
    square_metres_per_unit_ = Extended(1440000.0) / Extended(15499969.0);
}

// Any other unit: the square of its factor, rounded once to the extended
// type.
PlanarMeasure::PlanarMeasure(Sink& sink, double metres_per_unit)
    : PlanarMeasure(sink, units_of(metres_per_unit)) {
  if (metres_per_unit != 1.0 && units_of(metres_per_unit) == Units::Metres) {
    scaled_ = true;
    square_metres_per_unit_ = Extended(metres_per_unit) * Extended(metres_per_unit);
  }
}

Fault PlanarMeasure::ring_area(const double* x, const double* y, size_t count,
                               double& area) const {
  area = contour_area<store_double_inline>(x, y, count);
  return Fault::None;
}

double PlanarMeasure::square_metres(double area) const {
  // A factor below 1 takes no finite area out of the double range; a
  // larger one may, which the store finds.
  if (!scaled_) return area;
  return store_double_inline(Extended(area) * square_metres_per_unit_);
}
