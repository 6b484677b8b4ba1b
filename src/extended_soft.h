// extended_soft.h - the extended type in software, for processors without
// the x87 unit: the same format and the same rounding as the hardware, bit
// for bit, from integer arithmetic alone.
//
// A finite value is taken apart into its sign, a significand and the power of
// two of the significand's last bit; an operation computes its result exactly
// (in a 128-bit integer, any bits beyond it folded into the lowest one) and
// rounds it once, to nearest with ties to even, into the 64-bit significand
// and the exponent range of the format. The common case, finite nonzero
// operands and a normal result, is inline here; zeros, infinities, NaNs and
// results beyond the normal range are left to extended_soft.cpp.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#ifndef __SIZEOF_INT128__
#error "the software extended arithmetic needs a 128-bit integer type (64-bit targets)"
#endif

class SoftExtended {
 public:
  static void start() {}

  SoftExtended() = default;
  explicit SoftExtended(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    unsigned field = static_cast<unsigned>(bits >> 52) & 0x7FF;
    if (field - 1 < 0x7FE) {  // a normal double: the same value with 11 more bits
      significand_ = bits << 11 | leading_bit;
      sign_exponent_ = static_cast<uint16_t>((field + bias - 1023) | (bits >> 63 << 15));
    } else {
      *this = from_other_double(bits);
    }
  }
  static SoftExtended from_integer(uint64_t value) {
    if (value == 0) return SoftExtended();
    int zeros = std::countl_zero(value);
    return from_bits(value << zeros, static_cast<uint16_t>(bias + 63 - zeros));
  }
  static constexpr SoftExtended from_bits(uint64_t significand, uint16_t sign_exponent) {
    SoftExtended result;
    result.significand_ = significand;
    result.sign_exponent_ = sign_exponent;
    return result;
  }
  uint64_t significand() const { return significand_; }
  uint16_t sign_exponent() const { return sign_exponent_; }

  SoftExtended operator+(SoftExtended b) const { return add(b, b.sign_bit()); }
  SoftExtended operator-(SoftExtended b) const { return add(b, !b.sign_bit()); }
  SoftExtended operator*(SoftExtended b) const {
    if (!finite_nonzero(*this) || !finite_nonzero(b)) return multiply_other(b);
    return round(sign_bit() != b.sign_bit(), u128{significand_} * b.significand_,
                 last_bit() + b.last_bit());
  }
  SoftExtended operator/(SoftExtended b) const;
  SoftExtended operator-() const { return from_bits(significand_, sign_exponent_ ^ 0x8000); }
  SoftExtended magnitude() const { return from_bits(significand_, sign_exponent_ & 0x7FFF); }
  bool operator==(SoftExtended b) const {
    if (significand_ == b.significand_ && sign_exponent_ == b.sign_exponent_) return !is_nan();
    return is_zero() && b.is_zero();  // +0 and -0
  }
  bool operator<(SoftExtended b) const;

  bool is_nan() const { return exponent_field() == 0x7FFF && (significand_ << 1) != 0; }
  bool is_infinite() const { return exponent_field() == 0x7FFF && (significand_ << 1) == 0; }
  bool is_zero() const { return exponent_field() == 0 && significand_ == 0; }  // either sign
  bool sign_bit() const { return (sign_exponent_ & 0x8000) != 0; }
  double to_double() const {
    unsigned field = exponent_field();
    if (field - (bias - 1022) < 2045) {  // stays a normal double: the top 53 bits, rounded
      uint64_t kept = significand_ >> 11, dropped = significand_ & 0x7FF;
      if (dropped > 0x400 || (dropped == 0x400 && (kept & 1) != 0)) kept += 1;  // may carry
      uint64_t sign = uint64_t{sign_exponent_} >> 15 << 63;
      return std::bit_cast<double>(sign | ((uint64_t{field - bias + 1023} << 52) + kept -
                                           (uint64_t{1} << 52)));
    }
    return other_to_double();
  }
  uint64_t round_to_integer() const;

 private:
  using u128 = unsigned __int128;
  static constexpr uint64_t leading_bit = uint64_t{1} << 63;
  static constexpr int bias = 16383;
  // A value with exponent field f is significand * 2^(max(f, 1) - field_shift).
  static constexpr int field_shift = bias + 63;

  unsigned exponent_field() const { return sign_exponent_ & 0x7FFFu; }
  int last_bit() const {
    return static_cast<int>(exponent_field() == 0 ? 1 : exponent_field()) - field_shift;
  }
  static bool finite_nonzero(SoftExtended x) {
    return x.exponent_field() != 0x7FFF && x.significand_ != 0;
  }

  // The value nearest to (-1)^negative * m * 2^exponent, m > 0.
  static SoftExtended round(bool negative, u128 m, int exponent) {
    int zeros = std::countl_zero(static_cast<uint64_t>(m >> 64));
    if (zeros == 64) return round_other(negative, m, exponent);
    m <<= zeros;
    int field = exponent - zeros + 64 + field_shift;
    if (field < 1 || field >= 0x7FFF) return round_other(negative, m, exponent - zeros);
    uint64_t kept = static_cast<uint64_t>(m >> 64), dropped = static_cast<uint64_t>(m);
    if ((dropped > leading_bit || (dropped == leading_bit && (kept & 1) != 0)) && ++kept == 0) {
      kept = leading_bit;  // carried into the next power of two
      if (++field == 0x7FFF) return round_other(negative, m, exponent - zeros);
    }
    return from_bits(kept, static_cast<uint16_t>(field | (negative ? 0x8000 : 0)));
  }

  // this + b, b's sign given apart.
  SoftExtended add(SoftExtended b, bool b_negative) const {
    if (!finite_nonzero(*this) || !finite_nonzero(b)) return add_other(b, b_negative);
    // The operand with the larger last bit goes into a frame whose last bit
    // is 63 places below its own; the other's bits below that frame fold
    // into its lowest bit.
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

  // The cases the inline parts leave to extended_soft.cpp.
  static SoftExtended round_other(bool negative, u128 m, int exponent);
  SoftExtended add_other(SoftExtended b, bool b_negative) const;
  SoftExtended multiply_other(SoftExtended b) const;
  static SoftExtended from_other_double(uint64_t bits);
  double other_to_double() const;

  uint64_t significand_ = 0;
  uint16_t sign_exponent_ = 0;
};
