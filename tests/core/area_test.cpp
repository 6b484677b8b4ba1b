// The signed area: orientation, degenerate contours, and the floating-point
// faults of its steps.
#include "area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "extended_print.h"
#include "failure.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Point {
  double x, y;
};

// The steps of the last computation, also of one that failed.
AreaSteps steps;

Extended area_of(const std::vector<Point>& points) {
  Extended::start();
  std::vector<double> x, y;
  for (const Point& p : points) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  steps = AreaSteps();
  return hectares(contour_area<store_double>(x.data(), y.data(), x.size(), steps));
}

TEST(Area, SignTellsTheOrientation) {
  EXPECT_EQ(area_of({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), Extended(1.0));
  EXPECT_EQ(steps.area, 10000.0);
  EXPECT_EQ(area_of({{0, 100}, {100, 100}, {100, 0}, {0, 0}}), Extended(-1.0));
  EXPECT_EQ(steps.area, -10000.0);
  EXPECT_EQ(area_of({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), Extended(1.0) / Extended(10000.0));
}

TEST(Area, DegenerateContoursGiveNegativeZero) {
  const std::vector<std::vector<Point>> contours = {
      {},
      {{5, 7}},
      {{1, 2}, {3, 4}},
      {{2, 0}, {2, 5}, {2, 9}},  // all X equal
  };
  for (const auto& points : contours) {
    Extended hectares = area_of(points);
    EXPECT_EQ(hectares, Extended()) << points.size();
    EXPECT_TRUE(hectares.sign_bit()) << points.size();
    EXPECT_TRUE(std::signbit(steps.area)) << points.size();
    EXPECT_FALSE(std::signbit(steps.sum)) << points.size();
  }
}

TEST(Area, SelfIntersectingContourSumsItsLoops) {
  // Two loops crossing at (4/3, 8/3): 16/3 counter-clockwise, 4/3 clockwise.
  EXPECT_EQ(area_of({{0, 0}, {4, 0}, {0, 4}, {2, 4}}), Extended(4.0) / Extended(10000.0));
  EXPECT_EQ(steps.area, 4.0);
}

TEST(Area, EachStepIsRoundedToDouble) {
  const double big = 9007199254740992.0;  // 2^53: from here on doubles are even
  // The Difference X2 - X4 = 2^53 + 1 is stored as 2^53 (ties to even);
  // the other Products are 0.
  area_of({{0, 1}, {big, 0}, {0, 0}, {-1, 0}});
  EXPECT_EQ(steps.sum, big);
  // Products 2^53, 1, -2^53, 0: the Sum 2^53 + 1 is stored as 2^53 before
  // the next Product, so the 1 is lost.
  area_of({{1, big}, {0, 1}, {0, big}, {1, 0}});
  EXPECT_EQ(steps.sum, 0.0);
}

template <class Fault>
Fault fault_of(const std::vector<Point>& points) {
  try {
    area_of(points);
  } catch (const Fault& fault) {
    return fault;
  }
  ADD_FAILURE() << "no fault";
  return Fault(0);
}

TEST(Area, OverflowOfAStepIsReportedAtThatStep) {
  EOverflow product = fault_of<EOverflow>({{1e200, 1e200}, {-1e200, 1e200}, {0, 0}});
  EXPECT_EQ(steps.difference, -1e200);  // X2 - X3 for point 1: formed and stored
  EXPECT_STREQ(product.message, "Floating point overflow");

  EOverflow difference = fault_of<EOverflow>({{1e308, 0}, {-1e308, 0}, {0, 0}});
  EXPECT_NE(difference.location, product.location);
}

TEST(Area, InfinitiesPropagateUnlessTheOperationIsInvalid) {
  // X = inf, 0, 0, 0 with Y = 1, 1, 1, -1: an infinite area.
  Extended hectares = area_of({{inf, 1}, {0, 1}, {0, 1}, {0, -1}});
  EXPECT_TRUE(hectares.is_infinite());
  EXPECT_FALSE(hectares.sign_bit());

  // An infinite Difference times a zero Y.
  EInvalidOp times_zero = fault_of<EInvalidOp>({{inf, 0}, {0, 0}, {0, 0}});
  EXPECT_STREQ(times_zero.message, "Invalid floating point operation");
  // An infinity minus itself in a Difference.
  EInvalidOp difference = fault_of<EInvalidOp>({{inf, 1}, {0, 1}, {inf, 1}});
  // An infinite Sum meeting the opposite infinity: Y = 1, 1, 1, 1.
  EInvalidOp sum = fault_of<EInvalidOp>({{inf, 1}, {0, 1}, {0, 1}, {0, 1}});
  EXPECT_NE(times_zero.location, difference.location);
  EXPECT_NE(times_zero.location, sum.location);
  EXPECT_NE(difference.location, sum.location);
}

}  // namespace
