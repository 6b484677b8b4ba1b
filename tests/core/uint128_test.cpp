// The two-word 128-bit integer against the compiler's own, on the values
// where word arithmetic goes wrong: carries and borrows across the words,
// shifts by 0, 63, 64, 65 and 127 places, products of all-ones words,
// quotients near 2^64 with remainders near the divisor, and comparisons that
// only the low word decides. Built where the compiler has a 128-bit integer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "uint128.h"

namespace {

using Native = unsigned __int128;

constexpr uint64_t ones = UINT64_MAX;
constexpr uint64_t top = uint64_t{1} << 63;
// Words at the edges of their halves and of the whole word, and two plain ones.
constexpr uint64_t words[] = {0,        1,           2,           0xFFFFFFFF,
                              uint64_t{1} << 32,     0x1FFFFFFFF, top - 1,
                              top,      top + 1,     ones - 1,    ones,
                              0x0123456789ABCDEF,    0xFEDCBA9876543210};

Native native(Uint128 x) { return Native{x.high()} << 64 | x.low(); }
Uint128 two_word(Native x) { return {static_cast<uint64_t>(x >> 64), static_cast<uint64_t>(x)}; }

std::string hex(Native x) {
  char text[40];
  snprintf(text, sizeof text, "%016llX:%016llX", static_cast<unsigned long long>(x >> 64),
           static_cast<unsigned long long>(x));
  return text;
}

testing::AssertionResult same(Native expected, Uint128 got) {
  if (native(got) == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected " << hex(expected) << ", got " << hex(native(got));
}

// Every pair of words as a 128-bit value.
std::vector<Native> operands() {
  std::vector<Native> values;
  for (uint64_t high : words)
    for (uint64_t low : words) values.push_back(Native{high} << 64 | low);
  return values;
}

TEST(Uint128Test, AddsAndSubtractsWithCarriesAcrossTheWords) {
  for (Native a : operands()) {
    for (Native b : operands()) {
      EXPECT_TRUE(same(a + b, two_word(a) + two_word(b))) << hex(a) << " + " << hex(b);
      EXPECT_TRUE(same(a - b, two_word(a) - two_word(b))) << hex(a) << " - " << hex(b);
      Uint128 sum = two_word(a);
      sum += two_word(b);
      EXPECT_TRUE(same(a + b, sum)) << hex(a) << " += " << hex(b);
    }
  }
}

TEST(Uint128Test, TakesBitsApartAndTogether) {
  for (Native a : operands()) {
    for (Native b : operands()) {
      EXPECT_TRUE(same(a | b, two_word(a) | two_word(b))) << hex(a) << " | " << hex(b);
      EXPECT_TRUE(same(a & b, two_word(a) & two_word(b))) << hex(a) << " & " << hex(b);
    }
  }
}

TEST(Uint128Test, ComparesHighWordsFirstThenLowOnes) {
  for (Native a : operands()) {
    for (Native b : operands()) {
      Uint128 x = two_word(a), y = two_word(b);
      EXPECT_EQ(x == y, a == b) << hex(a) << " == " << hex(b);
      EXPECT_EQ(x != y, a != b) << hex(a) << " != " << hex(b);
      EXPECT_EQ(x < y, a < b) << hex(a) << " < " << hex(b);
      EXPECT_EQ(x > y, a > b) << hex(a) << " > " << hex(b);
      EXPECT_EQ(x >= y, a >= b) << hex(a) << " >= " << hex(b);
    }
  }
  // Against a word, as the arithmetic compares.
  EXPECT_TRUE(Uint128(1, 0) > ones);
  EXPECT_TRUE(Uint128(0, ones) >= ones);
  EXPECT_FALSE(Uint128(0, ones - 1) >= ones);
}

TEST(Uint128Test, ShiftsByEveryCountFromZeroTo127) {
  for (Native a : operands()) {
    for (int places = 0; places < 128; ++places) {
      EXPECT_TRUE(same(a << places, two_word(a) << places)) << hex(a) << " << " << places;
      EXPECT_TRUE(same(a >> places, two_word(a) >> places)) << hex(a) << " >> " << places;
      Uint128 left = two_word(a), right = two_word(a);
      left <<= places;
      right >>= places;
      EXPECT_TRUE(same(a << places, left)) << hex(a) << " <<= " << places;
      EXPECT_TRUE(same(a >> places, right)) << hex(a) << " >>= " << places;
    }
  }
}

TEST(Uint128Test, ConvertsToAndFromAWord) {
  for (uint64_t w : words) {
    EXPECT_TRUE(same(Native{w}, Uint128(w)));
    EXPECT_EQ(static_cast<uint64_t>(Uint128(ones, w)), w);  // the low word, as a cast keeps it
  }
}

TEST(Uint128Test, MultipliesTwoWordsExactly) {
  for (uint64_t a : words)
    for (uint64_t b : words)
      EXPECT_TRUE(same(Native{a} * b, Uint128::product(a, b))) << std::hex << a << " * " << b;
  // (2^64 - 1)^2: every partial product all ones, every carry taken.
  EXPECT_TRUE(same(Native{ones} * ones, Uint128(ones - 1, 1)));
}

// Divisors normalized or not, with one or both halves small, and dividends
// q * d + r whose quotients q lie near 2^64, 2^32 and 1 and whose remainders
// r near 0 and near the divisor: where a digit's estimate is too large and
// must be corrected.
TEST(Uint128Test, DividesByAWordWhenTheQuotientFitsInAWord) {
  const uint64_t divisors[] = {1,           2,           3,          0xFFFFFFFF, uint64_t{1} << 32,
                               0x100000001, 0x1FFFFFFFF, top - 1,    top,        top + 1,
                               0x80000000FFFFFFFF,       0xFFFFFFFF00000000,   ones - 1,
                               ones,        0x0123456789ABCDEF,      0xFEDCBA9876543210};
  const uint64_t quotients[] = {0,    1,    2,   0xFFFFFFFF, uint64_t{1} << 32, 0x1FFFFFFFF,
                                top - 1, top, top + 1, ones - 2, ones - 1, ones};
  for (uint64_t d : divisors) {
    const uint64_t remainders[] = {0, 1, d / 2, d - 2, d - 1};
    for (uint64_t q : quotients) {
      for (uint64_t r : remainders) {
        if (r >= d) continue;  // d is 1 or 2: no such remainder
        Native dividend = Native{q} * d + r;
        EXPECT_EQ(two_word(dividend).quotient(d), q) << hex(dividend) << " / " << std::hex << d;
      }
    }
  }
  // The arithmetic's own case: a word shifted up by 64, over a larger one.
  for (uint64_t d : divisors) {
    for (uint64_t w : words) {
      if (w >= d) continue;
      EXPECT_EQ(Uint128(w, 0).quotient(d), static_cast<uint64_t>((Native{w} << 64) / d))
          << std::hex << w << ":0 / " << d;
    }
  }
}

}  // namespace
