// area.cpp - the calculator's contour state, and its area.
#include "area.h"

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
  return hectares(contour_area<store_double>(XTable, YTable, PointCount));
}
