// Tables of exact cases for the integer and real syntax and conversion.
#include "read_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "extended_print.h"

namespace {

// Each run is handed over in a buffer of exactly its length, so that the
// sanitizer builds see a read past its end.
IntegerRead integer(const std::string& run) {
  std::vector<char> bytes(run.begin(), run.end());
  return parse_integer(bytes.data(), bytes.size());
}
RealRead real(const std::string& run) {
  std::vector<char> bytes(run.begin(), run.end());
  return parse_real(bytes.data(), bytes.size());
}

// Equal as values and in the sign of zero.
bool same(Extended a, Extended b) { return a == b && a.sign_bit() == b.sign_bit(); }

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
      {"$Aa", 170},  // the lowest letter digit of either case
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
      "5abc", "5a", "5.0", "1e5", "5-", "1$", "1x10", "$G", "0x1G", "00x1", "2147483648",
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
  double value;  // exact in both formats
};

TEST(ReadReal, AcceptsTheSyntaxAndItsShortForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const RealCase cases[] = {
      {"5", 5.0},
      {"5.", 5.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+1.5", 1.5},
      {"5E+03", 5000.0},
      {"5e3", 5000.0},
      {"5e-1", 0.5},
      {"25E-2", 0.25},
      {"100", 100.0},
      {"1e+0000000000000000000000000000000000001", 10.0},
      // No mantissa digits: zero, of the entry's sign.
      {".", 0.0},
      {"-.", -0.0},
      {"e5", 0.0},
      {"-e5", -0.0},
      {"+.e5", 0.0},
      // A zero mantissa stays zero whatever the exponent.
      {"0e9999", 0.0},
      {"-0e9999", -0.0},
      {"e9999", 0.0},
      {"0.000e99999999999999999999", 0.0},
      // The infinity and zero limits of the decimal exponent.
      {"1e5120", inf},
      {"-1e5120", -inf},
      {"1e9999", inf},
      {"1e99999999999999999999", inf},  // beyond 32 bits: no wrap
      {"1.0e5121", inf},  // decimal exponent 5121 - 1
      // An exponent part grows well past the limit before it stops, so that
      // the digits after the point cannot bring it back under: 51200 - 1.
      {".1e51200", inf},
      {"1e-5120", 0.0},
      {"-1e-5120", -0.0},
      {"1e-99999999999999999999", 0.0},
      {"0.1e-5119", 0.0},
  };
  for (const RealCase& c : cases) {
    RealRead read = real(c.run);
    EXPECT_EQ(read.status, ReadStatus::Ok) << c.run;
    EXPECT_TRUE(same(read.value, Extended(c.value))) << c.run << " read as " << read.value;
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
    EXPECT_TRUE(same(read.value, Extended())) << run;
  }
}

TEST(ReadReal, BeyondTheExtendedRangeIsAnOverflow) {
  // 1.0e5120 has the decimal exponent 5120 - 1, below the infinity limit.
  const char* runs[] = {"1e4933", "-1e4933", "1e5119", "2e4932", "1.0e5120",
                        "100000000000000000000000000000000000000000e4900"};
  for (const char* run : runs) {
    RealRead read = real(run);
    EXPECT_EQ(read.status, ReadStatus::Overflow) << run;
    EXPECT_TRUE(read.value.is_infinite()) << run;
    EXPECT_EQ(read.value.sign_bit(), run[0] == '-') << run;
  }
  RealRead largest = real("1e4931");
  EXPECT_EQ(largest.status, ReadStatus::Ok);
  EXPECT_FALSE(largest.value.is_infinite());
  EXPECT_TRUE(real("9.99e4930").value < largest.value);
}

TEST(ReadReal, BeyondTheDoubleRangeIsStillAnExtendedValue) {
  RealRead read = real("1e400");
  EXPECT_EQ(read.status, ReadStatus::Ok);
  EXPECT_TRUE(real("9.99e399").value < read.value);
  EXPECT_TRUE(read.value < real("1.01e400").value);
  EXPECT_TRUE(std::isinf(read.value.to_double()));

  RealRead tiny = real("1e-4940");  // below the double range, an extended subnormal
  EXPECT_EQ(tiny.value.sign_exponent(), 0);
  EXPECT_TRUE(Extended() < tiny.value);
  EXPECT_EQ(tiny.value.to_double(), 0.0);
}

// The common form read inline against the whole reading, bit for bit: at and
// around 19 digits (beyond, the inline reading would wrap), with the point at
// every place, signs, zeros and runs that only look like the form.
TEST(ReadReal, TheCommonFormReadsAsTheWholeReadingDoes) {
  std::vector<std::string> runs = {
      "0", "-0", "+0", "-0.000", "0.", "-.0", ".", "-.", "+", "", "5.", ".5", "-.5",
      "9999999999999999999", "-9999999999999999999", "99999999999999999999",
      "18446744073709551615", "18446744073709551616", "1844674407370955161.5",
      "000000000000000000001", "0.0000000000000000001", ".1234567890123456789",
      "531361.29", "-5200235.39", "1.5e3", "1.5.", "1..5", "12a", " 12", "12 ", "--1",
  };
  // 1 to 21 digits, 1 to 9 then 0 repeated, with the point before each.
  for (size_t count = 1; count <= 21; ++count) {
    std::string digits;
    for (size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + (i + 1) % 10);
    for (size_t point = 0; point <= count; ++point) {
      std::string run = digits.substr(0, point) + "." + digits.substr(point);
      runs.push_back(run);
      runs.push_back("-" + run);
    }
    runs.push_back(digits);
  }
  for (const std::string& run : runs) {
    std::vector<char> bytes(run.begin(), run.end());
    RealRead inline_read = parse_real(bytes.data(), bytes.size());
    RealRead whole = parse_real_in_full(bytes.data(), bytes.size());
    EXPECT_EQ(inline_read.status, whole.status) << run;
    EXPECT_EQ(inline_read.value.significand(), whole.value.significand()) << run;
    EXPECT_EQ(inline_read.value.sign_exponent(), whole.value.sign_exponent()) << run;
  }
}

// D with a point before its last k digits (zeros put before it as needed).
std::string with_point(uint64_t digits, unsigned k) {
  std::string text = std::to_string(digits);
  if (text.size() <= k) text.insert(0, k + 1 - text.size(), '0');
  return text.insert(text.size() - k, ".");
}

uint64_t bits_of(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The double computed in double arithmetic is the extended value stored:
// digits below 2^53 of every size, 1 to 4 of them after the point, either
// sign. With 6, a division in double arithmetic alone would differ from the
// extended reading, and the form is left to it. (WebAssembly leaves every
// form to it.)
TEST(ReadReal, TheCommonFormsDoubleIsTheExtendedValueStored) {
  std::mt19937_64 random(20270104);
  for (unsigned k = 1; k <= 4; ++k) {
    for (int i = 0; i < 200000; ++i) {
      uint64_t digits = random() >> (11 + i % 53);
      std::string run = (i % 2 ? "-" : "") + with_point(digits, k);
      CommonForm form = common_form(run.data(), run.size());
      double value = 0;
      ASSERT_TRUE(form.found) << run;
      // WebAssembly reads every run in full.
      ASSERT_EQ(common_form_double(form, value), common_form_apart) << run;
      if (!common_form_apart) continue;
      double stored = parse_real_in_full(run.data(), run.size()).value.to_double();
      ASSERT_EQ(bits_of(value), bits_of(stored)) << run;
    }
  }
  const std::string hard = with_point(286076656938786, 6);
  double value = 0;
  EXPECT_FALSE(common_form_double(common_form(hard.data(), hard.size()), value));
  // The quotient rounded once would be 0x1.10d2ef0f05447p+28.
  EXPECT_EQ(parse_real(hard.data(), hard.size()).value.to_double(), 0x1.10d2ef0f05448p+28);
  const std::string beyond = "9007199254740992.5";  // 2^53 and a half
  EXPECT_FALSE(common_form_double(common_form(beyond.data(), beyond.size()), value));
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
    EXPECT_EQ(read.value.to_double(), c.value) << c.run;
  }
}

// The extended value nearest to 10^n, ties to even, worked out apart from
// the calculator: 10^n in 32-bit limbs, its top 64 bits rounded.
Extended nearest_power_of_ten(unsigned n) {
  std::vector<uint32_t> limbs{1};  // lowest first
  for (unsigned i = 0; i < n; ++i) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs) {
      uint64_t product = uint64_t{limb} * 10 + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs.push_back(static_cast<uint32_t>(carry));
  }
  auto bit = [&](int k) { return k >= 0 && (limbs[k / 32] >> (k % 32) & 1) != 0; };
  int top = static_cast<int>(limbs.size()) * 32 - 1;
  while (!bit(top)) --top;
  uint64_t significand = 0;
  for (int k = top; k > top - 64; --k) significand = significand << 1 | bit(k);
  bool sticky = false;
  for (int k = top - 65; k >= 0 && !sticky; --k) sticky = bit(k);
  if (bit(top - 64) && (sticky || (significand & 1) != 0)) {
    significand += 1;
    if (significand == 0) {  // carried up to the next power of two
      significand = uint64_t{1} << 63;
      top += 1;
    }
  }
  return Extended::from_bits(significand, static_cast<uint16_t>(16383 + top));
}

// Every power of ten the scaling is built from, each read as 1eN: 10^0 to
// 10^19 are integers of their own, 10^20 to 10^27 (still exact) are formed
// from 10^16, 10^8, 10^4, 10^2 and 10^1, and 10^32 to 10^4096 are the rest.
// One unit off in any of them changes a number read or written.
TEST(ReadReal, EveryPowerOfTenTheScalingUses) {
  std::vector<unsigned> exponents;
  for (unsigned n = 0; n <= 27; ++n) exponents.push_back(n);
  for (unsigned n = 32; n <= 4096; n *= 2) exponents.push_back(n);
  for (unsigned n : exponents) {
    std::string run = "1e" + std::to_string(n);
    Extended expected = nearest_power_of_ten(n);
    RealRead read = real(run);
    EXPECT_EQ(read.status, ReadStatus::Ok) << run;
    EXPECT_EQ(read.value.significand(), expected.significand()) << run;
    EXPECT_EQ(read.value.sign_exponent(), expected.sign_exponent()) << run;
  }
}

TEST(ReadReal, AccumulatesDigitsInExtendedPrecision) {
  // 2^64 + 1 needs 65 bits: the last digit is lost to rounding, ties to
  // even, as each digit is added in a 64-bit significand...
  EXPECT_EQ(real("18446744073709551617").value, Extended(0x1p64));
  // ...while 2^64 - 1 fits exactly.
  EXPECT_EQ(real("18446744073709551615").value, Extended::from_integer(UINT64_MAX));
  // The scaling is one rounding for powers of ten that are exact in the
  // format: the product or quotient of the digits and the power.
  EXPECT_EQ(real("123456789e18").value, Extended::from_integer(123456789) * Extended(1e18));
  EXPECT_EQ(real("1.25e-2").value, Extended(125.0) / Extended(10000.0));
  EXPECT_EQ(real("0.1").value, Extended(1.0) / Extended(10.0));
}

}  // namespace
