// The checked store from extended precision to double.
#include "fpu.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "failure.h"

namespace {

TEST(StoreDouble, RoundsToNearestEven) {
  fpu_start();
  EXPECT_EQ(store_double(1.0L / 3.0L), 1.0 / 3.0);
  EXPECT_EQ(store_double(9007199254740993.0L), 9007199254740992.0);  // 2^53 + 1, a tie
  // 2^53 + 3 is a tie too, but goes up to the even significand where the one before went down, so
  // neither truncation nor rounding every tie upward passes both.
  EXPECT_EQ(store_double(9007199254740995.0L), 9007199254740996.0);
}

TEST(StoreDouble, InfinitiesAndUnderflowPassSilently) {
  fpu_start();
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(store_double(inf), std::numeric_limits<double>::infinity());
  EXPECT_EQ(store_double(-inf), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(store_double(1e-310L), 1e-310);  // a subnormal
  EXPECT_EQ(store_double(1e-400L), 0.0);
  // Minus zero compares equal to zero, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(store_double(-1e-400L)));
  // Just above the largest double, but rounding down to it: no overflow.
  EXPECT_EQ(store_double(static_cast<long double>(DBL_MAX) * (1.0L + 0x1p-60L)), DBL_MAX);
}

TEST(StoreDouble, OverflowAndInvalidResultsFault) {
  fpu_start();
  EXPECT_THROW(store_double(1e400L), EOverflow);
  EXPECT_THROW(store_double(-1e400L), EOverflow);
  // Doubles here lie 2^971 apart; the excess is about 2^972, well past the half step that still
  // rounds down to DBL_MAX.
  EXPECT_THROW(store_double(static_cast<long double>(DBL_MAX) * (1.0L + 0x1p-52L)), EOverflow);
  const long double inf = std::numeric_limits<long double>::infinity();
  // Volatile keeps the compiler from folding the product below, so it is computed at run time.
  volatile long double zero = 0.0L;
  EXPECT_THROW(store_double(inf - inf), EInvalidOp);
  EXPECT_THROW(store_double(inf * zero), EInvalidOp);
}

}  // namespace
