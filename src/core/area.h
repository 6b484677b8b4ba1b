// area.h - the contour as entered and its signed area.
//
// All of the contour's state is static storage, zero at start-up. Point k
// (1 <= k <= PointCount) is stored at index k - 1 of the two tables.
#pragma once

#include <cstdint>

#include "extended.h"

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

// The shoelace formula, 2 * Area = sum of Y(k) * (X(k-1) - X(k+1)) with the
// points taken cyclically, each step rounded to double as it is stored.
// Returns Area / 10000, the hectares, in extended precision.
Extended compute_area();
