// The checked store from the extended type to double.
#include "store_double.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "failure.h"

namespace {

const Extended inf(std::numeric_limits<double>::infinity());

// The largest double plus 2^-shift of itself, rounded to the extended type.
Extended above_largest_double(int shift) {
  return Extended(DBL_MAX) + Extended(DBL_MAX) * Extended(std::ldexp(1.0, -shift));
}

TEST(StoreDouble, RoundsToNearestEven) {
  Extended::start();
  EXPECT_EQ(store_double(Extended(1.0) / Extended(3.0)), 1.0 / 3.0);
  // 2^53 + 1 is a tie between two doubles: to the even one.
  EXPECT_EQ(store_double(Extended::from_integer(9007199254740993u)), 9007199254740992.0);
  EXPECT_EQ(store_double(Extended::from_integer(9007199254740995u)), 9007199254740996.0);
}

TEST(StoreDouble, InfinitiesAndUnderflowPassSilently) {
  Extended::start();
  EXPECT_EQ(store_double(inf), std::numeric_limits<double>::infinity());
  EXPECT_EQ(store_double(-inf), -std::numeric_limits<double>::infinity());
  const Extended tiny = Extended(1e-300) * Extended(1e-10);
  EXPECT_EQ(store_double(tiny), 1e-310);  // a subnormal
  EXPECT_EQ(store_double(tiny * Extended(1e-90)), 0.0);
  EXPECT_TRUE(std::signbit(store_double(-(tiny * Extended(1e-90)))));
  // Just above the largest double, but rounding down to it: no overflow.
  EXPECT_EQ(store_double(above_largest_double(60)), DBL_MAX);
}

TEST(StoreDouble, OverflowAndInvalidResultsFault) {
  Extended::start();
  const Extended huge = Extended(1e300) * Extended(1e100);
  EXPECT_THROW(store_double(huge), EOverflow);
  EXPECT_THROW(store_double(-huge), EOverflow);
  EXPECT_THROW(store_double(above_largest_double(53)), EOverflow);
  EXPECT_THROW(store_double(inf - inf), EInvalidOp);
  EXPECT_THROW(store_double(inf * Extended()), EInvalidOp);
}

}  // namespace
