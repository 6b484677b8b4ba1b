// A table of exact cases for the text of a real in a field of 10 with 5
// decimals.
#include "write_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <cstring>
#include <string>

#include "extended_print.h"
#include "read_number.h"

namespace {

std::string text_of(Extended value) {
  char text[real_text_max];
  size_t length = format_real(value, text);
  EXPECT_EQ(length, std::string(text).size());
  return text;
}

// A value given by its decimal digits, read as the calculator reads them:
// one rounding to the extended type for up to 19 digits.
Extended value_of(const char* digits) { return parse_real(digits, strlen(digits)).value; }

struct Case {
  Extended value;
  const char* text;
};

TEST(WriteReal, FixedFormInAFieldOfTen) {
  const Case cases[] = {
      {value_of("1.0"), "   1.00000"},
      {value_of("-1.0"), "  -1.00000"},
      {value_of("1.5"), "   1.50000"},
      {value_of("0.0001"), "   0.00010"},
      {value_of("0.0"), "   0.00000"},
      // The sign bit decides the minus sign, also for zero and for values
      // that round to zero.
      {value_of("-0.0"), "  -0.00000"},
      {value_of("-0.000001"), "  -0.00000"},
      {value_of("-0.0000049"), "  -0.00000"},
      {Extended::from_bits(1, 0), "   0.00000"},
      // Just below 2^-64, the largest value whose 17 decimals are shifted out
      // entirely: its significand times 10^17, 128 places to the right.
      {Extended::from_bits(UINT64_MAX, 16383 - 65), "   0.00000"},
      // The sixth decimal alone decides: 5 or more rounds the magnitude up.
      {value_of("0.015625"), "   0.01563"},
      {value_of("-0.015625"), "  -0.01563"},
      {value_of("0.000005"), "   0.00001"},
      {value_of("0.1234549999"), "   0.12345"},
      // The sixth decimal is read from the value rounded to 17 decimals:
      // exactly a half unit of the fifth, a hair below that still rounds to
      // the half, one just below that does not, and a hair above.
      {value_of("1.000005"), "   1.00001"},
      {value_of("1.000004999999999996"), "   1.00001"},
      {value_of("1.000004999999999994"), "   1.00000"},
      {value_of("1.000005000000000004"), "   1.00001"},
      // 1.000045 less 0.498e-17, odd in its last bit: a product of the
      // significand and 10^17 short of one part in 2^64 would round the
      // 17 decimals down, to ...4499999999999.
      {Extended::from_bits(0x8001797CC39FFD33u, 16383), "   1.00005"},
      {value_of("9.999995"), "  10.00000"},
      // The largest value below 10, which its 17 decimals round up to 10.
      {Extended::from_bits(0x9FFFFFFFFFFFFFFFu, 16383 + 3), "  10.00000"},
      // Below 10 the 17 decimals are exact: the double nearest 9.021115 lies
      // 0.51e-17 below it, 9.02111499999999999 to 17 decimals, which scaling
      // by 10^17 in the extended type would round to the half and then up.
      {Extended(9.021115), "   9.02111"},
      // From 10 on the digits come from scaling in the extended type, which
      // rounds 10.000045 less 0.03e-17 to the half and then up.
      {Extended::from_bits(0xA0002F2F9873FFA6u, 16383 + 3), "  10.00005"},
      {value_of("-9.9999949"), "  -9.99999"},
      // From 10 to 16 the image has 19 digits: 18 would round these to
      // 10.0000050000000000 and 15.0000050000000000, and the text up. At
      // both ends of that span: the first 19 digits begin with 10 and 15.
      {value_of("10.00000499999999998"), "  10.00000"},
      {value_of("15.00000499999999998"), "  15.00000"},
      // From 16 on, 18 digits again: their rounding carries into the sixth
      // decimal, which 19 digits would leave at 4.
      {value_of("16.00000499999999997"), "  16.00001"},
      {value_of("1234.5"), "1234.50000"},
      // Longer texts widen the field and are never cut.
      {value_of("12345.678"), "12345.67800"},
      {value_of("-12345.678"), "-12345.67800"},
      {value_of("99999.999995"), "100000.00000"},
      {value_of("1e17"), "100000000000000000.00000"},
      // 10^13 - 2^-15, next to a power of ten: the 18 digits are those of the
      // lower decade.
      {Extended::from_bits(10485759999999999968u, 16383 + 43), "9999999999999.99997"},
      // Beyond the 18 or 19 digits of the decimal image, digits are 0.
      {value_of("12345678901234567891.0"), "12345678901234567890.00000"},
      {value_of("9876543210987654321098.0"), "9876543210987654320000.00000"},
      // Just below 2^120, the widest fixed text.
      {Extended::from_bits(UINT64_MAX, 16383 + 119), "1329227995784915873000000000000000000.00000"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value), c.text) << c.value;
}

TEST(WriteReal, ScientificFormFromTwoToThe120) {
  const Case cases[] = {
      {Extended(0x1p120), " 1.3E+0036"},
      {value_of("1e40"), " 1.0E+0040"},
      {value_of("-2.25e50"), "-2.3E+0050"},
      {value_of("9.96e40"), " 1.0E+0041"},  // the rounding carries into the exponent
      {value_of("-9.94e40"), "-9.9E+0040"},
      {Extended(DBL_MAX) / Extended(10000.0), " 1.8E+0304"},
      {Extended::from_bits(UINT64_MAX, 0x7FFE), " 1.2E+4932"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value), c.text) << c.value;
}

TEST(WriteReal, InfinitiesAndNan) {
  const Extended inf(std::numeric_limits<double>::infinity());
  EXPECT_EQ(text_of(inf), "      +Inf");
  EXPECT_EQ(text_of(-inf), "      -Inf");
  // A NaN has no sign in its text.
  EXPECT_EQ(text_of(inf - inf), "       Nan");
}

}  // namespace
