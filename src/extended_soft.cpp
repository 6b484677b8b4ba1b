// extended_soft.cpp - extended arithmetic in integers.
//
// A finite value is taken apart into its sign, a significand and the power of
// two of the significand's last bit; an operation computes its result exactly
// (in a 128-bit integer, the bits beyond it folded into the lowest one) and
// rounds it once, to nearest with ties to even, into the 64-bit significand
// and the exponent range of the format, subnormals included. Invalid
// operations give the x87's default NaN; a NaN operand passes through quieted:
// of two NaNs the quiet one, or of two alike the larger significand.
#include "extended_soft.h"

#include <algorithm>
#include <cstring>

#ifndef __SIZEOF_INT128__
#error "the software extended arithmetic needs a compiler with a 128-bit integer (64-bit targets)"
#endif

namespace {

using u128 = unsigned __int128;

constexpr uint64_t leading_bit = uint64_t{1} << 63;
constexpr uint64_t quiet_bit = uint64_t{1} << 62;
constexpr uint16_t sign_mask = 0x8000;
constexpr uint16_t infinite_field = 0x7FFF;
// A normal value is significand * 2^(field - field_to_exponent).
constexpr int field_to_exponent = 16383 + 63;
// The last bit of the smallest subnormal extended and double.
constexpr int lowest_extended_bit = 1 - field_to_exponent;
constexpr int lowest_double_bit = -1074;
constexpr int double_field_to_exponent = 1023 + 52;

// The invalid operation's result: negative, quiet, payload 0.
const SoftExtended default_nan = SoftExtended::from_bits(leading_bit | quiet_bit, 0xFFFF);

// A finite value: (-1)^negative * significand * 2^exponent.
struct Parts {
  bool negative;
  uint64_t significand;
  int exponent;
};

Parts parts_of(SoftExtended x) {
  unsigned field = x.sign_exponent() & 0x7FFFu;
  int exponent = static_cast<int>(field == 0 ? 1 : field) - field_to_exponent;
  return {x.sign_bit(), x.significand(), exponent};
}

bool is_zero(SoftExtended x) {
  return (x.sign_exponent() & 0x7FFF) == 0 && x.significand() == 0;
}

SoftExtended zero(bool negative) { return SoftExtended::from_bits(0, negative ? sign_mask : 0); }
SoftExtended infinity(bool negative) {
  return SoftExtended::from_bits(leading_bit, negative ? 0xFFFF : infinite_field);
}

SoftExtended quiet(SoftExtended x) {
  return SoftExtended::from_bits(x.significand() | quiet_bit, x.sign_exponent());
}

// The result of an operation with a NaN operand.
SoftExtended propagate_nan(SoftExtended a, SoftExtended b) {
  if (!a.is_nan()) return quiet(b);
  if (!b.is_nan()) return quiet(a);
  bool a_quiet = (a.significand() & quiet_bit) != 0;
  if (a_quiet != ((b.significand() & quiet_bit) != 0)) return a_quiet ? a : b;
  if (a.significand() != b.significand()) return quiet(a.significand() > b.significand() ? a : b);
  return quiet(a.sign_bit() ? b : a);
}

int leading_zeros(u128 m) {
  uint64_t high = static_cast<uint64_t>(m >> 64);
  return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<uint64_t>(m));
}

// m / 2^shift rounded to nearest, ties to even, for shift >= 1.
u128 shift_right_rounded(u128 m, int shift) {
  if (shift > 128) return 0;  // below half of the last bit
  if (shift == 128) {
    u128 half = u128{1} << 127;
    return m > half ? 1 : 0;
  }
  u128 kept = m >> shift;
  u128 dropped = m & ((u128{1} << shift) - 1);
  u128 half = u128{1} << (shift - 1);
  if (dropped > half || (dropped == half && (kept & 1) != 0)) kept += 1;
  return kept;
}

// m * 2^exponent (m > 0) rounded to `precision` bits whose last bit is not
// below 2^lowest_bit: the result is significand * 2^exponent again, with a
// significand of `precision` bits, or fewer for a subnormal one.
Parts round_to(bool negative, u128 m, int exponent, int precision, int lowest_bit) {
  int zeros = leading_zeros(m);
  m <<= zeros;
  exponent -= zeros;
  int result_exponent = std::max(exponent + 128 - precision, lowest_bit);
  u128 rounded = shift_right_rounded(m, result_exponent - exponent);
  if ((rounded >> precision) != 0) {  // carried up to 2^precision
    rounded >>= 1;
    result_exponent += 1;
  }
  return {negative, static_cast<uint64_t>(rounded), result_exponent};
}

// The extended value nearest to (-1)^negative * m * 2^exponent.
SoftExtended round_to_extended(bool negative, u128 m, int exponent) {
  if (m == 0) return zero(negative);
  Parts r = round_to(negative, m, exponent, 64, lowest_extended_bit);
  if (r.significand == 0) return zero(negative);
  if ((r.significand & leading_bit) == 0)  // subnormal
    return SoftExtended::from_bits(r.significand, negative ? sign_mask : 0);
  int field = r.exponent + field_to_exponent;
  if (field >= infinite_field) return infinity(negative);
  return SoftExtended::from_bits(r.significand,
                                 static_cast<uint16_t>(field | (negative ? sign_mask : 0)));
}

SoftExtended add(SoftExtended a, SoftExtended b, bool subtract) {
  if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
  bool b_negative = b.sign_bit() != subtract;
  if (a.is_infinite()) {
    if (b.is_infinite() && a.sign_bit() != b_negative) return default_nan;
    return a;
  }
  if (b.is_infinite()) return infinity(b_negative);
  if (is_zero(a) && is_zero(b)) return zero(a.sign_bit() && b_negative);
  if (is_zero(b)) return a;
  if (is_zero(a)) return SoftExtended::from_bits(b.significand(), b.sign_exponent() ^ (subtract ? sign_mask : 0));

  Parts x = parts_of(a), y = parts_of(b);
  y.negative = b_negative;
  if (x.exponent < y.exponent) std::swap(x, y);
  // x has the larger last-bit exponent; both go into a frame whose last bit
  // is 2^(x.exponent - 63), y's bits below it folded into the lowest bit.
  u128 mx = u128{x.significand} << 63;
  int distance = x.exponent - y.exponent;
  u128 my;
  if (distance <= 63) my = u128{y.significand} << (63 - distance);
  else if (distance - 63 >= 64) my = 1;
  else {
    int shift = distance - 63;
    my = (y.significand >> shift) | ((y.significand & ((uint64_t{1} << shift) - 1)) != 0);
  }
  int exponent = x.exponent - 63;
  if (x.negative == y.negative) return round_to_extended(x.negative, mx + my, exponent);
  if (mx == my) return zero(false);
  return mx > my ? round_to_extended(x.negative, mx - my, exponent)
                 : round_to_extended(y.negative, my - mx, exponent);
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  bool negative = (bits >> 63) != 0;
  unsigned field = static_cast<unsigned>(bits >> 52) & 0x7FF;
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    *this = fraction == 0 ? infinity(negative)
                          : from_bits(leading_bit | quiet_bit | fraction << 11,
                                      negative ? 0xFFFF : infinite_field);
  } else if (field == 0) {
    *this = round_to_extended(negative, fraction, lowest_double_bit);
  } else {
    *this = round_to_extended(negative, fraction | uint64_t{1} << 52,
                              static_cast<int>(field) - double_field_to_exponent);
  }
}

SoftExtended SoftExtended::from_integer(uint64_t value) {
  return round_to_extended(false, value, 0);
}

SoftExtended SoftExtended::operator+(SoftExtended b) const { return add(*this, b, false); }
SoftExtended SoftExtended::operator-(SoftExtended b) const { return add(*this, b, true); }

SoftExtended SoftExtended::operator*(SoftExtended b) const {
  if (is_nan() || b.is_nan()) return propagate_nan(*this, b);
  bool negative = sign_bit() != b.sign_bit();
  if (is_infinite() || b.is_infinite()) {
    if (is_zero(*this) || is_zero(b)) return default_nan;
    return infinity(negative);
  }
  Parts x = parts_of(*this), y = parts_of(b);
  return round_to_extended(negative, u128{x.significand} * y.significand, x.exponent + y.exponent);
}

SoftExtended SoftExtended::operator/(SoftExtended b) const {
  if (is_nan() || b.is_nan()) return propagate_nan(*this, b);
  bool negative = sign_bit() != b.sign_bit();
  if (is_infinite()) return b.is_infinite() ? default_nan : infinity(negative);
  if (b.is_infinite()) return zero(negative);
  if (is_zero(b)) return is_zero(*this) ? default_nan : infinity(negative);
  if (is_zero(*this)) return zero(negative);
  Parts x = parts_of(*this), y = parts_of(b);
  int zx = __builtin_clzll(x.significand), zy = __builtin_clzll(y.significand);
  uint64_t dividend = x.significand << zx, divisor = y.significand << zy;
  // 64 or 65 quotient bits, then two more and whether anything remains.
  u128 quotient = (u128{dividend} << 64) / divisor;
  u128 remainder = (u128{dividend} << 64) % divisor;
  u128 more = (remainder << 2) / divisor;
  bool rest = (remainder << 2) % divisor != 0;
  u128 m = quotient << 2 | more | rest;
  return round_to_extended(negative, m, (x.exponent - zx) - (y.exponent - zy) - 66);
}

bool SoftExtended::operator==(SoftExtended b) const {
  if (is_nan() || b.is_nan()) return false;
  if (is_zero(*this) && is_zero(b)) return true;
  return significand_ == b.significand_ && sign_exponent_ == b.sign_exponent_;
}

bool SoftExtended::operator<(SoftExtended b) const {
  if (is_nan() || b.is_nan()) return false;
  if (is_zero(*this) && is_zero(b)) return false;
  if (sign_bit() != b.sign_bit()) return sign_bit();
  // Encodings of one sign order as their magnitudes do.
  u128 ka = u128{exponent_field()} << 64 | significand_;
  u128 kb = u128{b.exponent_field()} << 64 | b.significand_;
  return sign_bit() ? kb < ka : ka < kb;
}

double SoftExtended::to_double() const {
  bool negative = sign_bit();
  uint64_t bits = uint64_t{negative} << 63;
  if (is_nan()) {
    bits |= uint64_t{0x7FF} << 52 | ((significand_ | quiet_bit) << 1 >> 12);
  } else if (is_infinite()) {
    bits |= uint64_t{0x7FF} << 52;
  } else if (!is_zero(*this)) {
    Parts x = parts_of(*this);
    Parts r = round_to(negative, x.significand, x.exponent, 53, lowest_double_bit);
    if ((r.significand >> 52) == 0) {  // subnormal or zero
      bits |= r.significand;
    } else {
      int field = r.exponent + double_field_to_exponent;
      bits |= field >= 0x7FF ? uint64_t{0x7FF} << 52
                             : uint64_t(field) << 52 | (r.significand & ((uint64_t{1} << 52) - 1));
    }
  }
  double result;
  memcpy(&result, &bits, sizeof result);
  return result;
}

uint64_t SoftExtended::round_to_integer() const {
  if (is_zero(*this)) return 0;
  Parts x = parts_of(*this);
  if (x.exponent >= 0) return x.significand << x.exponent;
  return static_cast<uint64_t>(shift_right_rounded(x.significand, -x.exponent));
}
