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

// The common form of a real: an optional sign, digits, optionally "." and
// digits, 1 to 19 digits in all. They make an integer below 10^19, exact in
// the extended type, and the digits after the point a power of ten that is
// exact too (10^19 at most); the value is their quotient, rounded once, as
// parse_real_in_full rounds it.
struct CommonForm {
  bool found;  // whether the run is of the form
  bool negative;
  uint64_t digits;    // all of them, as one integer
  unsigned fraction;  // how many follow the point
};

inline CommonForm common_form(const char* run, size_t length) {
  const char* p = run;
  const char* end = run + length;
  CommonForm form{false, false, 0, 0};
  if (p < end && (*p == '+' || *p == '-')) form.negative = *p++ == '-';
  // Beyond 19 digits the integer may wrap; such a run is not of the form.
  const char* first = p;
  for (unsigned d; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    form.digits = form.digits * 10 + d;
  size_t count = static_cast<size_t>(p - first);
  if (p < end && *p == '.') {
    const char* point = ++p;
    for (unsigned d; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
      form.digits = form.digits * 10 + d;
    form.fraction = static_cast<unsigned>(p - point);
    count += form.fraction;
  }
  form.found = p == end && count != 0 && count <= 19;
  return form;
}

// Whether the common form is read apart, by the two functions below. Not in
// WebAssembly, which is built for size (its page has a limit) and reads
// every run in full: the same values, by the longer way.
#ifdef __EMSCRIPTEN__
constexpr bool common_form_apart = false;
#else
constexpr bool common_form_apart = true;
#endif

// The same reading as parse_real_in_full, for a run that common_form has
// taken apart already: the common form done here, inline.
inline RealRead parse_real(const char* run, size_t length, const CommonForm& form) {
  if (!common_form_apart || !form.found) return parse_real_in_full(run, length);
  Extended value = Extended::from_integer(form.digits);
  if (form.fraction != 0) value = value / power_of_ten(form.fraction);
  return {ReadStatus::Ok, form.negative ? -value : value};
}

inline RealRead parse_real(const char* run, size_t length) {
  return parse_real(run, length, common_form_apart ? common_form(run, length) : CommonForm{});
}

// The double that the value of a common form rounds to, by one division in
// double arithmetic, where that is provably the same: digits below 2^53 and
// 1 to 4 of them after the point. Returns false for any other form.
//
// Why it is the same: the digits D and 10^k are exact doubles, so the
// division rounds the quotient q = D / 10^k once, while the extended one
// rounds it twice, to 64 bits and then to 53. The two differ only where the
// 64-bit rounding lands on the midpoint M between two doubles and q is not
// M. Let M = N / 2^g, N odd; as q < 2^53 / 10^k, g >= k. Then
// |q - M| = |D 2^g - N 10^k| / (2^g 10^k), a multiple of 2^k over that, so
// at least 1 / (2^g 5^k) when not 0: more than half a 64-bit unit there,
// 1 / 2^(g+11), as 5^k <= 625 < 2^11. So the 64-bit rounding keeps q on
// its side of M, and both end at the same double. A negative value is the
// positive one negated, as in parse_real.
inline bool common_form_double(const CommonForm& form, double& value) {
  static constexpr double tens[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  if (!common_form_apart || form.fraction == 0 || form.fraction > 4 ||
      form.digits >= uint64_t{1} << 53)
    return false;
  value = static_cast<double>(form.digits) / tens[form.fraction];
  if (form.negative) value = -value;
  return true;
}
