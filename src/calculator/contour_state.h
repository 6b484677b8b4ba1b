// contour_state.h - the calculator's contour as entered, and its area.
//
// All of it is static storage, zero at start-up. Point k (1 <= k <=
// PointCount) is stored at index k - 1 of the two tables.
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

// The area of the first PointCount points of the tables, in hectares. Each
// step's double is left in Difference, Product, Sum, NegatedSum and Area, a
// failed one's too.
Extended compute_area();
