// The calculator's contour: its area from the tables, and the steps left in
// its state, a failed step's too.
#include "contour_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "extended_print.h"
#include "failure.h"

namespace {

struct Point {
  double x, y;
};

Extended area_of(const std::vector<Point>& points) {
  Extended::start();
  PointCount = static_cast<uint8_t>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    XTable[i] = points[i].x;
    YTable[i] = points[i].y;
  }
  return compute_area();
}

TEST(ContourState, StepsAreLeftInTheState) {
  EXPECT_EQ(area_of({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), Extended(1.0));
  EXPECT_EQ(Area, 10000.0);
  EXPECT_EQ(NegatedSum, 20000.0);
  EXPECT_EQ(Sum, -20000.0);
  EXPECT_EQ(Difference, -100.0);  // X1 - X3 for point 4
  EXPECT_EQ(Product, -10000.0);
}

TEST(ContourState, NoPointsLeaveDifferenceAndProductAsTheyWere) {
  area_of({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  Extended hectares = area_of({});
  EXPECT_TRUE(hectares.sign_bit());
  EXPECT_EQ(Difference, -100.0);
  EXPECT_EQ(Product, -10000.0);
  EXPECT_FALSE(std::signbit(Sum));
  EXPECT_TRUE(std::signbit(Area));
}

TEST(ContourState, AFailedStepIsLeftInTheState) {
  Sum = 7.0;
  EXPECT_THROW(area_of({{1e200, 1e200}, {-1e200, 1e200}, {0, 0}}), EOverflow);
  EXPECT_EQ(Difference, -1e200);  // X2 - X3 for point 1, stored before its Product failed
  EXPECT_EQ(Sum, 0.0);
}

}  // namespace
