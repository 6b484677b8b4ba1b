// extended_soft.cpp - the less common side of the software extended
// arithmetic: zeros, infinities and NaNs as operands, results below or beyond
// the normal range, division, comparison and rounding to an integer.
//
// Invalid operations give the x87's default NaN; a NaN operand passes through
// quieted: of two NaNs the quiet one, or of two alike the one with the larger
// significand, or the positive one.
#include "extended_soft.h"

#include <algorithm>

namespace {

constexpr uint64_t leading_bit = uint64_t{1} << 63;
constexpr uint64_t quiet_bit = uint64_t{1} << 62;
constexpr uint16_t sign_mask = 0x8000;
constexpr uint16_t infinite_field = 0x7FFF;
// The last bit of the smallest subnormal extended and double, and the place
// of a normal double's last bit relative to its exponent field.
constexpr int lowest_extended_bit = 1 - (16383 + 63);
constexpr int lowest_double_bit = -1074;
constexpr int double_field_shift = 1023 + 52;

// The invalid operation's result: negative, quiet, payload 0.
constexpr SoftExtended default_nan = SoftExtended::from_bits(leading_bit | quiet_bit, 0xFFFF);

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
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(m));
}

// m / 2^shift rounded to nearest, ties to even, for shift >= 1.
u128 shift_right_rounded(u128 m, int shift) {
  if (shift > 128) return 0;  // below half of the last bit
  if (shift == 128) return m > u128{1} << 127 ? 1 : 0;
  u128 kept = m >> shift;
  u128 dropped = m & ((u128{1} << shift) - 1);
  u128 half = u128{1} << (shift - 1);
  if (dropped > half || (dropped == half && (kept & 1) != 0)) kept += 1;
  return kept;
}

// m * 2^exponent (m > 0) rounded to `precision` bits whose last bit is not
// below 2^lowest_bit: the significand of `precision` bits (fewer for a
// subnormal result) and the exponent of its last bit.
struct Rounded {
  uint64_t significand;
  int exponent;
};

Rounded round_to(u128 m, int exponent, int precision, int lowest_bit) {
  int zeros = leading_zeros(m);
  m <<= zeros;
  exponent -= zeros;
  int result_exponent = std::max(exponent + 128 - precision, lowest_bit);
  u128 rounded = shift_right_rounded(m, result_exponent - exponent);
  if ((rounded >> precision) != 0) {  // carried up to 2^precision
    rounded >>= 1;
    result_exponent += 1;
  }
  return {static_cast<uint64_t>(rounded), result_exponent};
}

}  // namespace

SoftExtended SoftExtended::round(bool negative, u128 m, int exponent) {
  if (m == 0) return zero(negative);
  Rounded r = round_to(m, exponent, 64, lowest_extended_bit);
  if ((r.significand & leading_bit) == 0)  // subnormal, or zero
    return from_bits(r.significand, negative ? sign_mask : 0);
  int field = r.exponent + field_shift;
  if (field >= infinite_field) return infinity(negative);
  return from_bits(r.significand, static_cast<uint16_t>(field | (negative ? sign_mask : 0)));
}

SoftExtended SoftExtended::add_other(SoftExtended b, bool b_negative) const {
  if (is_nan() || b.is_nan()) return propagate_nan(*this, b);
  if (is_infinite()) return b.is_infinite() && sign_bit() != b_negative ? default_nan : *this;
  if (b.is_infinite()) return infinity(b_negative);
  if (b.is_zero()) return is_zero() ? zero(sign_bit() && b_negative) : *this;
  if (is_zero())
    return from_bits(b.significand_, static_cast<uint16_t>((b.sign_exponent_ & 0x7FFF) |
                                                           (b_negative ? sign_mask : 0)));
  return add_general(b, b_negative);
}

// Both operands go into a 128-bit frame whose last bit is 63 places below
// that of the one with the larger last bit; the other's bits below the frame
// fold into its lowest bit.
SoftExtended SoftExtended::add_general(SoftExtended b, bool b_negative) const {
  uint64_t x = significand_, y = b.significand_;
  int x_bit = last_bit(), y_bit = b.last_bit();
  bool x_negative = sign_bit(), y_negative = b_negative;
  if (x_bit < y_bit) {
    std::swap(x, y);
    std::swap(x_bit, y_bit);
    std::swap(x_negative, y_negative);
  }
  u128 mx = u128{x} << 63;
  int distance = x_bit - y_bit;
  u128 my = distance <= 63   ? u128{y} << (63 - distance)
            : distance >= 127 ? 1
                              : (y >> (distance - 63)) | ((y << (127 - distance)) != 0);
  int exponent = x_bit - 63;
  if (x_negative == y_negative) return round(x_negative, mx + my, exponent);
  if (mx == my) return SoftExtended();  // an exact zero is +0
  return mx > my ? round(x_negative, mx - my, exponent) : round(y_negative, my - mx, exponent);
}

SoftExtended SoftExtended::multiply_other(SoftExtended b) const {
  if (is_nan() || b.is_nan()) return propagate_nan(*this, b);
  bool negative = sign_bit() != b.sign_bit();
  if (is_infinite() || b.is_infinite())
    return is_zero() || b.is_zero() ? default_nan : infinity(negative);
  if (is_zero() || b.is_zero()) return zero(negative);
  return round(negative, full_product(significand_, b.significand_), last_bit() + b.last_bit());
}

SoftExtended SoftExtended::operator/(SoftExtended b) const {
  bool negative = sign_bit() != b.sign_bit();
  if (!finite_nonzero(*this) || !finite_nonzero(b)) {
    if (is_nan() || b.is_nan()) return propagate_nan(*this, b);
    if (is_infinite()) return b.is_infinite() ? default_nan : infinity(negative);
    if (b.is_zero()) return is_zero() ? default_nan : infinity(negative);
    return zero(negative);  // a zero dividend, or an infinite divisor
  }
  // Both significands with their leading bit at the top (subnormals
  // shifted up): their quotient lies between 1/2 and 2.
  int zx = std::countl_zero(significand_), zy = std::countl_zero(b.significand_);
  uint64_t dividend = significand_ << zx, divisor = b.significand_ << zy;
  int field = (last_bit() - zx) - (b.last_bit() - zy) + bias;
  // From 1 on, the quotient's leading bit is the one taken off first.
  bool from_one = dividend >= divisor;
  uint64_t quotient = word_quotient(u128{from_one ? dividend - divisor : dividend} << 64, divisor);
  // The dividend's low 64 bits are zero and the remainder is below 2^64.
  uint64_t remainder = 0 - quotient * divisor;
  uint64_t kept, dropped;
  if (from_one) {
    kept = leading_bit | quotient >> 1;
    dropped = quotient << 63 | (remainder != 0);
  } else {
    // The next bit and whether anything remains below it.
    u128 twice = u128{remainder} << 1;
    bool half = twice >= divisor;
    bool rest = half ? twice != divisor : remainder != 0;
    kept = quotient;
    dropped = uint64_t{half} << 63 | rest;
    field -= 1;
  }
  if (field >= 1 && field <= 0x7FFE) return round_normal(negative, kept, dropped, field);
  // An infinity, or a subnormal whose last bit lies above kept's: of the
  // bits below kept, only whether any is set counts.
  return round(negative, u128{kept} << 1 | (dropped != 0), field - field_shift - 1);
}

bool SoftExtended::operator<(SoftExtended b) const {
  if (is_nan() || b.is_nan()) return false;
  if (is_zero() && b.is_zero()) return false;
  if (sign_bit() != b.sign_bit()) return sign_bit();
  // Encodings of one sign order as their magnitudes do.
  u128 ka = u128{exponent_field()} << 64 | significand_;
  u128 kb = u128{b.exponent_field()} << 64 | b.significand_;
  return sign_bit() ? kb < ka : ka < kb;
}

SoftExtended SoftExtended::from_other_double(uint64_t bits) {
  bool negative = (bits >> 63) != 0;
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if ((bits >> 52 & 0x7FF) == 0)  // zero or subnormal: normal in the extended range
    return round(negative, fraction, lowest_double_bit);
  if (fraction == 0) return infinity(negative);
  return from_bits(leading_bit | quiet_bit | fraction << 11, negative ? 0xFFFF : infinite_field);
}

double SoftExtended::other_to_double() const {
  uint64_t bits = uint64_t{sign_bit()} << 63;
  if (is_nan()) {
    bits |= uint64_t{0x7FF} << 52 | ((significand_ | quiet_bit) << 1 >> 12);
  } else if (is_infinite()) {
    bits |= uint64_t{0x7FF} << 52;
  } else if (!is_zero()) {
    Rounded r = round_to(significand_, last_bit(), 53, lowest_double_bit);
    if ((r.significand >> 52) == 0) {  // subnormal or zero
      bits |= r.significand;
    } else {
      int field = r.exponent + double_field_shift;
      bits |= field >= 0x7FF ? uint64_t{0x7FF} << 52
                             : uint64_t(field) << 52 | (r.significand & ((uint64_t{1} << 52) - 1));
    }
  }
  return double_of_bits(bits);
}

// Used below 2^64 only, where the last bit is at most 2^0: the significand
// doubled is shifted right at least one place.
uint64_t SoftExtended::round_to_integer() const {
  return static_cast<uint64_t>(shift_right_rounded(u128{significand_} << 1, 1 - last_bit()));
}
