// A table of exact cases for the text of a real in a field of 10 with 5
// decimals.
#include "write_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

std::string text_of(long double value) {
  char text[real_text_max];
  size_t length = format_real(value, text);
  EXPECT_EQ(length, std::string(text).size());
  return text;
}

struct Case {
  long double value;
  const char* text;
};

TEST(WriteReal, FixedFormInAFieldOfTen) {
  const Case cases[] = {
      {1.0L, "   1.00000"},
      {-1.0L, "  -1.00000"},
      {1.5L, "   1.50000"},
      {0.0001L, "   0.00010"},
      {0.0L, "   0.00000"},
      // The sign bit decides the minus sign, also for zero and for values
      // that round to zero.
      {-0.0L, "  -0.00000"},
      {-0.000001L, "  -0.00000"},
      {-0.0000049L, "  -0.00000"},
      {LDBL_TRUE_MIN, "   0.00000"},
      // The sixth decimal alone decides: 5 or more rounds the magnitude up.
      {0.015625L, "   0.01563"},
      {-0.015625L, "  -0.01563"},
      {0.000005L, "   0.00001"},
      {0.1234549999L, "   0.12345"},
      {9.999995L, "  10.00000"},
      {-9.9999949L, "  -9.99999"},
      {1234.5L, "1234.50000"},
      // Longer texts widen the field and are never cut.
      {12345.678L, "12345.67800"},
      {-12345.678L, "-12345.67800"},
      {99999.999995L, "100000.00000"},
      {1e17L, "100000000000000000.00000"},
      // Beyond the 18 or 19 digits of the decimal image, digits are 0.
      {12345678901234567891.0L, "12345678901234567890.00000"},
      {9876543210987654321098.0L, "9876543210987654320000.00000"},
      // Just below 2^120, the widest fixed text.
      {0x1p120L - 0x1p56L, "1329227995784915873000000000000000000.00000"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value), c.text) << c.value;
}

TEST(WriteReal, ScientificFormFromTwoToThe120) {
  const Case cases[] = {
      {0x1p120L, " 1.3E+0036"},
      {1e40L, " 1.0E+0040"},
      {-2.25e50L, "-2.3E+0050"},
      {9.96e40L, " 1.0E+0041"},  // the rounding carries into the exponent
      {-9.94e40L, "-9.9E+0040"},
      {DBL_MAX / 10000.0L, " 1.8E+0304"},
      {LDBL_MAX, " 1.2E+4932"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value), c.text) << c.value;
}

TEST(WriteReal, Infinities) {
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(text_of(inf), "      +Inf");
  EXPECT_EQ(text_of(-inf), "      -Inf");
}

}  // namespace
