// contour_state.cpp - the calculator's contour state, and its area.
#include "contour_state.h"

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

namespace {

// Leaves the steps in the contour state when the computation ends, also by
// a floating-point fault.
struct KeepSteps {
  AreaSteps steps{Difference, Product, Area, NegatedSum, Sum};
  ~KeepSteps() {
    Difference = steps.difference;
    Product = steps.product;
    Area = steps.area;
    NegatedSum = steps.negated_sum;
    Sum = steps.sum;
  }
};

}  // namespace

Extended compute_area() {
  KeepSteps keep;
  return hectares(contour_area<store_double>(XTable, YTable, PointCount, keep.steps));
}
