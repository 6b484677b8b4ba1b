// area.h - the signed area of a contour, of any sequence of points.
//
// Every step is carried out in extended precision and rounded to double as it
// is stored, in exactly this order, so the result is the same on every run and
// every machine. No absolute value is taken: counter-clockwise points (X to
// the right, Y upward) give a positive area, clockwise ones a negative area.
//
// The steps are kept in an AreaSteps of the caller's, so that any number of
// contours can be measured at once and a caller may keep the last steps.
#pragma once

#include <cstddef>

#include "extended.h"
#include "store_double.h"

// The doubles each step of the computation is stored in.
struct AreaSteps {
  double difference = 0.0;   // X of the next point minus X of the previous one
  double product = 0.0;      // difference times Y of the point
  double area = 0.0;         // square coordinate units
  double negated_sum = 0.0;
  double sum = 0.0;          // running sum of the products
};

// The shoelace formula over the count points (x[i], y[i]), i from 0:
// 2 * area = sum of Y(k) * (X(k-1) - X(k+1)) with the points taken
// cyclically, each step rounded to double as it is stored (difference,
// product, sum, negated_sum, area) by Store: store_double, whose faults are
// located at the step, or store_double_inline. Returns the area, in square
// coordinate units. A step beyond the double range throws EOverflow, an
// invalid one EInvalidOp; steps holds every step stored until then.
template <double (*Store)(Extended)>
double contour_area(const double* x, const double* y, size_t count, AreaSteps& steps) {
  steps.sum = 0.0;
  for (size_t k = 1; k <= count; ++k) {
    size_t previous = k == 1 ? count : k - 1;
    size_t next = k == count ? 1 : k + 1;
    steps.difference = Store(Extended(x[next - 1]) - Extended(x[previous - 1]));
    steps.product = Store(Extended(steps.difference) * Extended(y[k - 1]));
    steps.sum = Store(Extended(steps.sum) + Extended(steps.product));
  }
  steps.negated_sum = -steps.sum;
  steps.area = Store(Extended(0.5) * Extended(steps.negated_sum));
  return steps.area;
}

// The same, for a caller that keeps no steps.
template <double (*Store)(Extended)>
double contour_area(const double* x, const double* y, size_t count) {
  AreaSteps steps;
  return contour_area<Store>(x, y, count, steps);
}

// Square metres to hectares: divided by 10000 in extended precision, not
// rounded to double.
inline Extended hectares(double square_metres) {
  return Extended(square_metres) / Extended(10000.0);
}
