// area.cpp - the signed area of the contour by the shoelace formula.
//
// Every step is carried out in extended precision and rounded to double as it
// is stored, in exactly this order, so the result is the same on every run and
// every machine. No absolute value is taken: counter-clockwise points (X to
// the right, Y upward) give a positive area, clockwise ones a negative area.
#include "area.h"

#include "fpu.h"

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

long double compute_area() {
  Sum = 0.0;
  for (unsigned k = 1; k <= PointCount; ++k) {
    unsigned previous = k == 1 ? PointCount : k - 1;
    unsigned next = k == PointCount ? 1 : k + 1;
    Difference = store_double(static_cast<long double>(XTable[next - 1]) - XTable[previous - 1]);
    Product = store_double(static_cast<long double>(Difference) * YTable[k - 1]);
    Sum = store_double(static_cast<long double>(Sum) + Product);
  }
  NegatedSum = -Sum;
  Area = store_double(0.5L * NegatedSum);
  return Area / 10000.0L;
}
