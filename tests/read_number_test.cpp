// Tables of exact cases for the integer and real syntax and conversion.
#include "read_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

IntegerRead integer(const std::string& run) { return parse_integer(run.data(), run.size()); }
RealRead real(const std::string& run) { return parse_real(run.data(), run.size()); }

// Equal as values and in the sign of zero.
bool same(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

struct IntegerCase {
  const char* run;
  int32_t value;
};

TEST(ReadInteger, AcceptsDecimalAndHexadecimalForms) {
  const IntegerCase cases[] = {
      {"0", 0},
      {"-0", 0},
      {"5", 5},
      {"+5", 5},
      {"-5", -5},
      {"007", 7},  // leading zeros are not octal
      {"00000000000000000000000000000005", 5},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"$10", 16},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0XfF", 255},
      {"$0000000000FF", 255},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", std::numeric_limits<int32_t>::min()},
      {"$FFFFFFFF", -1},
      {"-$10", -16},
      {"-$FFFFFFFF", 1},
      {"+0x10", 16},
  };
  for (const IntegerCase& c : cases) {
    IntegerRead read = integer(c.run);
    EXPECT_EQ(read.status, ReadStatus::Ok) << c.run;
    EXPECT_EQ(read.value, c.value) << c.run;
  }
}

TEST(ReadInteger, RefusesEverythingElse) {
  const char* runs[] = {
      "+", "-", "+-5", "--5", "-+5", "$", "x", "X", "0x", "-0x", "$-1", "0x-1",
      "5abc", "5.0", "1e5", "5-", "1$", "$G", "0x1G", "00x1", "2147483648",
      "-2147483649", "99999999999", "$100000000", "0x000100000000", "\xB5",
      "5\xB5", "five",
  };
  for (const char* run : runs) {
    IntegerRead read = integer(run);
    EXPECT_EQ(read.status, ReadStatus::Invalid) << run;
    EXPECT_EQ(read.value, 0) << run;
  }
}

struct RealCase {
  const char* run;
  long double value;
};

TEST(ReadReal, AcceptsTheSyntaxAndItsShortForms) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const RealCase cases[] = {
      {"5", 5.0L},
      {"5.", 5.0L},
      {".5", 0.5L},
      {"-.5", -0.5L},
      {"+1.5", 1.5L},
      {"5E+03", 5000.0L},
      {"5e3", 5000.0L},
      {"5e-1", 0.5L},
      {"25E-2", 0.25L},
      {"0.1", 0.1L},
      {"100", 100.0L},
      {"1e+0000000000000000000000000000000000001", 10.0L},
      // No mantissa digits: zero, of the entry's sign.
      {".", 0.0L},
      {"-.", -0.0L},
      {"e5", 0.0L},
      {"-e5", -0.0L},
      {"+.e5", 0.0L},
      // A zero mantissa stays zero whatever the exponent.
      {"0e9999", 0.0L},
      {"-0e9999", -0.0L},
      {"e9999", 0.0L},
      {"0.000e99999999999999999999", 0.0L},
      // The infinity and zero limits of the decimal exponent.
      {"1e5120", inf},
      {"-1e5120", -inf},
      {"1e9999", inf},
      {"1e99999999999999999999", inf},  // beyond 32 bits: no wrap
      {"1.0e5121", inf},  // decimal exponent 5121 - 1
      {"1e-5120", 0.0L},
      {"-1e-5120", -0.0L},
      {"1e-99999999999999999999", 0.0L},
      {"0.1e-5119", 0.0L},
  };
  for (const RealCase& c : cases) {
    RealRead read = real(c.run);
    EXPECT_EQ(read.status, ReadStatus::Ok) << c.run;
    EXPECT_TRUE(same(read.value, c.value)) << c.run << " read as " << read.value;
  }
}

TEST(ReadReal, RefusesEverythingElse) {
  const char* runs[] = {
      "+", "-", "e", "5e", "5e+", "5e-", "-e", "1,5", "1.2.3", "..5", "1e5x",
      "1e5.0", "1e2e3", "$5", "x5", "INF", "inf", "NAN", "nan", "5abc", "--5",
      "+-5", "5-", "5+", "1 5", "\xB5", "0x10",
  };
  for (const char* run : runs) {
    RealRead read = real(run);
    EXPECT_EQ(read.status, ReadStatus::Invalid) << run;
    EXPECT_TRUE(same(read.value, 0.0L)) << run;
  }
}

TEST(ReadReal, BeyondTheExtendedRangeIsAnOverflow) {
  // 1.0e5120 has the decimal exponent 5120 - 1, below the infinity limit.
  const char* runs[] = {"1e4933", "-1e4933", "1e5119", "2e4932", "1.0e5120",
                        "100000000000000000000000000000000000000000e4900"};
  for (const char* run : runs) {
    RealRead read = real(run);
    EXPECT_EQ(read.status, ReadStatus::Overflow) << run;
    EXPECT_TRUE(std::isinf(read.value)) << run;
    EXPECT_EQ(std::signbit(read.value), run[0] == '-') << run;
  }
  RealRead largest = real("1e4931");
  EXPECT_EQ(largest.status, ReadStatus::Ok);
  EXPECT_TRUE(std::isfinite(largest.value));
  EXPECT_GT(largest.value, 9.99e4930L);
}

TEST(ReadReal, BeyondTheDoubleRangeIsStillAnExtendedValue) {
  RealRead read = real("1e400");
  EXPECT_EQ(read.status, ReadStatus::Ok);
  EXPECT_GT(read.value, 9.99e399L);
  EXPECT_LT(read.value, 1.01e400L);
  EXPECT_TRUE(std::isinf(static_cast<double>(read.value)));

  RealRead tiny = real("1e-4940");  // below the double range, an extended subnormal
  EXPECT_GT(tiny.value, 0.0L);
  EXPECT_EQ(static_cast<double>(tiny.value), 0.0);
}

struct DoubleCase {
  const char* run;
  double value;
};

TEST(ReadReal, RoundsToTheExpectedDouble) {
  const double denorm_min = std::numeric_limits<double>::denorm_min();
  const DoubleCase cases[] = {
      {"0.1", 0.1},
      {"0.3", 0.3},
      {"1e308", 1e308},
      {"1.7976931348623157e308", DBL_MAX},
      {"2.2250738585072014e-308", DBL_MIN},
      // Values below the double range become subnormals or zero.
      {"1e-310", 1e-310},
      {"4.9406564584124654e-324", denorm_min},
      {"3e-324", denorm_min},
      {"2e-324", 0.0},
      // More than 19 significant digits: every digit takes part.
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.1000000000000000000000000000000000000000000000000000000001", 0.1},
      {"3.14159265358979323846264338327950288419716939937510582097494459", M_PI},
      {"99999999999999999999999999999999999999999999999999999999999999e-62",
       1.0},
      {"6378137.00000000000000000000000000000000000000000000000000000001",
       6378137.0},
  };
  for (const DoubleCase& c : cases) {
    RealRead read = real(c.run);
    EXPECT_EQ(read.status, ReadStatus::Ok) << c.run;
    EXPECT_EQ(static_cast<double>(read.value), c.value) << c.run;
  }
}

TEST(ReadReal, AccumulatesDigitsInExtendedPrecision) {
  // 2^64 + 1 needs 65 bits: the last digit is lost to rounding, ties to
  // even, as each digit is added in a 64-bit significand...
  EXPECT_EQ(real("18446744073709551617").value, 18446744073709551616.0L);
  // ...while 2^64 - 1 fits exactly.
  EXPECT_EQ(real("18446744073709551615").value, 18446744073709551615.0L);
  // The scaling is exact for powers of ten that are exact in the format.
  EXPECT_EQ(real("123456789e18").value, 123456789e18L);
  EXPECT_EQ(real("1.25e-2").value, 125.0L / 10000.0L);
}

}  // namespace
