// read_number.h - the number syntax of the console: a run of bytes converted
// to an integer or a real. Pure functions over bytes: no state, no I/O.
#pragma once

#include <cstddef>
#include <cstdint>

#include "extended.h"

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
RealRead parse_real(const char* run, size_t length);
