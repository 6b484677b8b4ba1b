// read_number.cpp - converting a run of bytes to an integer or a real.
#include "read_number.h"

#include <cmath>

#include "power_of_ten.h"

namespace {

constexpr IntegerRead invalid_integer{ReadStatus::Invalid, 0};
constexpr RealRead invalid_real{ReadStatus::Invalid, 0.0L};

// A decimal exponent this large or larger reads as an infinity; this small or
// smaller, as zero.
constexpr int32_t exponent_limit = 5120;

// Gives the digit's value in the base, or -1 both for a byte that is no digit at all and for one
// too large for the base: 'a' is 10 in base 16 but -1 in base 10. parse_integer needs just this
// one test to refuse a run such as 12x.
int digit_value(char c, unsigned base) {
  unsigned d;
  if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
  else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
  else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
  else return -1;
  return d < base ? static_cast<int>(d) : -1;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

IntegerRead parse_integer(const char* run, size_t length) {
  size_t i = 0;
  bool negative = false;
  if (i < length && (run[i] == '+' || run[i] == '-')) negative = run[i++] == '-';

  unsigned base = 10;
  if (i < length && (run[i] == '$' || run[i] == 'x' || run[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (i + 1 < length && run[i] == '0' &&
             (run[i + 1] == 'x' || run[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == length) return invalid_integer;

  // A hexadecimal run may fill all 32 bits, so $FFFFFFFF reads as -1. A decimal one must fit an
  // int32_t, whose negative side reaches one further: -2147483648 reads and 2147483648 does not.
  uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < length; ++i) {
    int d = digit_value(run[i], base);
    if (d < 0) return invalid_integer;
    // Cannot wrap: magnitude was at most 0xFFFFFFFF before this step, so times 16 plus 15 it is
    // still far below 2^64 and the check that follows sees the true value.
    magnitude = magnitude * base + static_cast<unsigned>(d);
    if (magnitude > limit) return invalid_integer;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return {ReadStatus::Ok, static_cast<int32_t>(bits)};
}

RealRead parse_real(const char* run, size_t length) {
  size_t i = 0;
  bool negative = false;
  if (i < length && (run[i] == '+' || run[i] == '-')) negative = run[i++] == '-';

  long double mantissa = 0.0L;
  bool has_point = false;
  size_t mantissa_digits = 0;
  int32_t fraction_digits = 0;
  for (; i < length && is_digit(run[i]); ++i, ++mantissa_digits)
    mantissa = mantissa * 10 + (run[i] - '0');
  if (i < length && run[i] == '.') {
    has_point = true;
    for (++i; i < length && is_digit(run[i]); ++i, ++mantissa_digits) {
      mantissa = mantissa * 10 + (run[i] - '0');
      fraction_digits += 1;
    }
  }

  bool has_exponent = false;
  int32_t exponent = 0;
  if (i < length && (run[i] == 'E' || run[i] == 'e')) {
    has_exponent = true;
    bool exponent_negative = false;
    if (++i < length && (run[i] == '+' || run[i] == '-'))
      exponent_negative = run[i++] == '-';
    // An E with nothing after it, or with a sign alone, is refused: 1E and 1E+ are both invalid.
    if (i == length) return invalid_real;
    // Any number of digits; once past the limits the exact value no longer
    // matters, so it stops growing there instead of wrapping.
    for (; i < length && is_digit(run[i]); ++i)
      if (exponent < 2 * exponent_limit) exponent = exponent * 10 + (run[i] - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (i != length) return invalid_real;
  // Refuses an empty run or a lone sign. A single point, or an E5 with no digits before it, passes
  // and reads as zero.
  if (mantissa_digits == 0 && !has_point && !has_exponent) return invalid_real;

  // 12.5E-1 arrives as mantissa 125 with one fraction digit and exponent -1, so the decimal
  // exponent is -2 and the value 125 / 100 = 1.25. The limits below keep the power under 5120,
  // within the 8192 that power_of_ten accepts.
  int32_t decimal_exponent = exponent - fraction_digits;
  long double value;
  if (mantissa == 0.0L || decimal_exponent <= -exponent_limit) {
    value = 0.0L;
  } else if (decimal_exponent >= exponent_limit) {
    value = INFINITY;
  } else if (decimal_exponent >= 0) {
    value = mantissa * power_of_ten(static_cast<unsigned>(decimal_exponent));
    if (std::isinf(value))
      return {ReadStatus::Overflow, negative ? -value : value};
  } else {
    value = divide_by_power_of_ten(mantissa, static_cast<unsigned>(-decimal_exponent));
  }
  return {ReadStatus::Ok, negative ? -value : value};
}
