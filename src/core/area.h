// area.h - the signed area of a contour, of any sequence of points, and the
// calculator's contour as entered.
//
// Every step is carried out in extended precision and rounded to double as it
// is stored, in exactly this order, so the result is the same on every run and
// every machine. No absolute value is taken: counter-clockwise points (X to
// the right, Y upward) give a positive area, clockwise ones a negative area.
//
// All of the calculator's contour state is static storage, zero at start-up.
// Point k (1 <= k <= PointCount) is stored at index k - 1 of the two tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "extended.h"
#include "store_double.h"

constexpr unsigned table_size = 1000000;

extern uint8_t PointCount;
extern double Difference;  // X of the next point minus X of the previous one
extern double Product;     // Difference times Y of the point
extern double Area;        // square metres
extern double NegatedSum;
extern double Sum;         // running sum of the Products
extern double XEntry;      // the coordinates just read
extern double YEntry;
extern double XTable[table_size];
extern double YTable[table_size];

// The shoelace formula over the count points (x[i], y[i]), i from 0:
// 2 * Area = sum of Y(k) * (X(k-1) - X(k+1)) with the points taken
// cyclically, each step rounded to double as it is stored (Difference,
// Product, Sum, NegatedSum, Area) by Store: store_double, whose faults are
// located at the step, or store_double_inline. Returns Area, in square
// metres. A step beyond the double range throws EOverflow, an invalid one
// EInvalidOp.
template <double (*Store)(Extended)>
double contour_area(const double* x, const double* y, size_t count) {
  Sum = 0.0;
  for (size_t k = 1; k <= count; ++k) {
    size_t previous = k == 1 ? count : k - 1;
    size_t next = k == count ? 1 : k + 1;
    Difference = Store(Extended(x[next - 1]) - Extended(x[previous - 1]));
    Product = Store(Extended(Difference) * Extended(y[k - 1]));
    Sum = Store(Extended(Sum) + Extended(Product));
  }
  NegatedSum = -Sum;
  Area = Store(Extended(0.5) * Extended(NegatedSum));
  return Area;
}

// Square metres to hectares: divided by 10000 in extended precision, not
// rounded to double.
inline Extended hectares(double square_metres) {
  return Extended(square_metres) / Extended(10000.0);
}

// The calculator's contour: the area of the first PointCount points of the
// tables, in hectares.
Extended compute_area();
