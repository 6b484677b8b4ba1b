// read_number.h - the number syntax of the console: a run of bytes converted
// to an integer or a real. Pure functions over bytes: no state, no I/O.
#pragma once

#include <cstddef>
#include <cstdint>

#include "extended.h"
#include "power_of_ten.h"

enum class ReadStatus {
  Ok,
  Invalid,   // the run is not a number of the syntax
  Overflow,  // a real beyond the extended range
};

struct IntegerRead {
  ReadStatus status;
  int32_t value;  // 0 unless Ok
};

struct RealRead {
  ReadStatus status;
  Extended value;  // 0 if Invalid, an infinity of the entry's sign if Overflow
};

// An optional sign, then decimal digits (-2147483648 to 2147483647), or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" of up to 32 bits, read
// in two's complement ($FFFFFFFF is -1); a "-" negates the hexadecimal value.
IntegerRead parse_integer(const char* run, size_t length);

// An optional sign, digits, optionally "." and digits, optionally "E" or "e",
// an optional sign and at least one digit; the mantissa digits may be absent
// (".", "-.", "e5" read as zero). All digits are used, accumulated and scaled
// in extended precision.
RealRead parse_real_in_full(const char* run, size_t length);

// The same reading, with its common form done here, inline: an optional
// sign, digits, optionally "." and digits, 1 to 19 digits in all. They make
// an integer below 10^19, exact in the extended type, and the digits after
// the point a power of ten that is exact too; the value is their quotient,
// rounded once, as parse_real_in_full rounds it. Any other run goes there.
inline RealRead parse_real(const char* run, size_t length) {
  const char* p = run;
  const char* end = run + length;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Beyond 19 digits the integer may wrap; such a run is not read here.
  uint64_t digits = 0;
  const char* first = p;
  for (unsigned d; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    digits = digits * 10 + d;
  size_t count = static_cast<size_t>(p - first), fraction = 0;
  if (p < end && *p == '.') {
    const char* point = ++p;
    for (unsigned d; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
      digits = digits * 10 + d;
    fraction = static_cast<size_t>(p - point);
  }
  count += fraction;
  if (p != end || count == 0 || count > 19) return parse_real_in_full(run, length);
  Extended value = Extended::from_integer(digits);
  if (fraction != 0) value = value / power_of_ten(static_cast<unsigned>(fraction));
  return {ReadStatus::Ok, negative ? -value : value};
}
