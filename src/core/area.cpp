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

Extended compute_area() {
  Sum = 0.0;
  for (unsigned k = 1; k <= PointCount; ++k) {
    unsigned previous = k == 1 ? PointCount : k - 1;
    unsigned next = k == PointCount ? 1 : k + 1;
    Difference = store_double(Extended(XTable[next - 1]) - Extended(XTable[previous - 1]));
    Product = store_double(Extended(Difference) * Extended(YTable[k - 1]));
    Sum = store_double(Extended(Sum) + Extended(Product));
  }
  NegatedSum = -Sum;
  Area = store_double(Extended(0.5) * Extended(NegatedSum));
  return Extended(Area) / Extended(10000.0);
}
