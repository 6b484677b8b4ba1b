// read_number.cpp - converting a run of bytes to an integer or a real.
#include "read_number.h"

#include <cmath>

namespace {

constexpr IntegerRead invalid_integer{ReadStatus::Invalid, 0};
const RealRead invalid_real{ReadStatus::Invalid, Extended()};

// A decimal exponent this large or larger reads as an infinity; this small or
// smaller, as zero.
constexpr int32_t exponent_limit = 5120;

int digit_value(char c, unsigned base) {
  unsigned d;
  if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
  else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
  else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
  else return -1;
  return d < base ? static_cast<int>(d) : -1;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digits of a real's mantissa, taken as mantissa * 10 + digit in the
// extended type one digit at a time. While the value stays below 10^19 every
// step is exact, so those digits are gathered in an integer and converted once;
// from there on each step rounds in the extended type.
struct Mantissa {
  static constexpr uint64_t exact_limit = 1000000000000000000u;  // 10^18
  uint64_t digits = 0;
  Extended extended;
  bool in_extended = false;

  // Takes the digits from run[i] on; returns the index of the first byte
  // that is not a digit.
  size_t add_digits(const char* run, size_t i, size_t length) {
    if (!in_extended) {
      for (; i < length; ++i) {
        unsigned d = static_cast<unsigned char>(run[i]) - unsigned{'0'};
        if (d > 9 || digits >= exact_limit) break;
        digits = digits * 10 + d;
      }
      if (i == length || !is_digit(run[i])) return i;
      extended = Extended::from_integer(digits);
      in_extended = true;
    }
    const Extended ten = Extended::from_integer(10);
    for (; i < length && is_digit(run[i]); ++i)
      extended = extended * ten + Extended::from_integer(static_cast<unsigned>(run[i] - '0'));
    return i;
  }
  Extended value() const {
    return in_extended ? extended : Extended::from_integer(digits);
  }
};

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

  uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < length; ++i) {
    int d = digit_value(run[i], base);
    if (d < 0) return invalid_integer;
    magnitude = magnitude * base + static_cast<unsigned>(d);
    if (magnitude > limit) return invalid_integer;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return {ReadStatus::Ok, static_cast<int32_t>(bits)};
}

RealRead parse_real_in_full(const char* run, size_t length) {
  size_t i = 0;
  bool negative = false;
  if (i < length && (run[i] == '+' || run[i] == '-')) negative = run[i++] == '-';

  Mantissa mantissa;
  size_t start = i;
  i = mantissa.add_digits(run, i, length);
  bool has_digits = i != start;  // before the point; after it they do not matter
  bool has_point = false;
  int32_t fraction_digits = 0;
  if (i < length && run[i] == '.') {
    has_point = true;
    start = ++i;
    i = mantissa.add_digits(run, i, length);
    fraction_digits = static_cast<int32_t>(i - start);
  }

  bool has_exponent = false;
  int32_t exponent = 0;
  if (i < length && (run[i] == 'E' || run[i] == 'e')) {
    has_exponent = true;
    bool exponent_negative = false;
    if (++i < length && (run[i] == '+' || run[i] == '-'))
      exponent_negative = run[i++] == '-';
    if (i == length) return invalid_real;
    // Any number of digits; once past the limits the exact value no longer
    // matters, so it stops growing there instead of wrapping.
    for (; i < length && is_digit(run[i]); ++i)
      if (exponent < 2 * exponent_limit) exponent = exponent * 10 + (run[i] - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (i != length) return invalid_real;
  if (!has_digits && !has_point && !has_exponent) return invalid_real;

  int32_t decimal_exponent = exponent - fraction_digits;
  Extended value = mantissa.value();
  if (value == Extended() || decimal_exponent <= -exponent_limit) {
    value = Extended();
  } else if (decimal_exponent >= exponent_limit) {
    value = Extended(HUGE_VAL);
  } else if (decimal_exponent >= 0) {
    value = value * power_of_ten(static_cast<unsigned>(decimal_exponent));
    if (value.is_infinite())
      return {ReadStatus::Overflow, negative ? -value : value};
  } else {
    value = divide_by_power_of_ten(value, static_cast<unsigned>(-decimal_exponent));
  }
  return {ReadStatus::Ok, negative ? -value : value};
}
