// area.cpp - the signed area of the contour by the shoelace formula.
//
// Every step is carried out in extended precision and rounded to double as it
// is stored, in exactly this order, so the result is the same on every run and
// every machine. No absolute value is taken: counter-clockwise points (X to
// the right, Y upward) give a positive area, clockwise ones a negative area.
#include "area.h"

#include "store_double.h"

uint8_t PointCount;
double Difference;
double Product;
double Area;
double NegatedSum;
double Sum;
double XEntry;
double YEntry;
double XTable[table_size];
double YTable[table_size];

double contour_area(const double* x, const double* y, size_t count) {
  Sum = 0.0;
  for (size_t k = 1; k <= count; ++k) {
    size_t previous = k == 1 ? count : k - 1;
    size_t next = k == count ? 1 : k + 1;
    Difference = store_double(Extended(x[next - 1]) - Extended(x[previous - 1]));
    Product = store_double(Extended(Difference) * Extended(y[k - 1]));
    Sum = store_double(Extended(Sum) + Extended(Product));
  }
  NegatedSum = -Sum;
  Area = store_double(Extended(0.5) * Extended(NegatedSum));
  return Area;
}

Extended compute_area() { return hectares(contour_area(XTable, YTable, PointCount)); }
