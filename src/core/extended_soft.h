// extended_soft.h - the extended type in software, for processors without
// the x87 unit: the same format and the same rounding as the hardware, bit
// for bit, from integer arithmetic alone.
//
// A finite value is taken apart into its sign, a significand and the power of
// two of the significand's last bit; an operation computes its result exactly
// (in a 128-bit integer, uint128.h, any bits beyond it folded into the lowest
// one) and rounds it once, to nearest with ties to even, into the 64-bit significand
// and the exponent range of the format. The common case, finite nonzero
// operands and a normal result, is inline here; zeros, infinities, NaNs and
// results beyond the normal range are left to extended_soft.cpp.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "uint128.h"

// A double's bits and back, as std::bit_cast gives them: __builtin_bit_cast
// is its implementation in g++ and clang, and the C++ library of Emscripten's
// clang has no std::bit_cast yet.
inline uint64_t bits_of_double(double value) { return __builtin_bit_cast(uint64_t, value); }
inline double double_of_bits(uint64_t bits) { return __builtin_bit_cast(double, bits); }

class SoftExtended {
 public:
  static void start() {}

  SoftExtended() = default;
  explicit SoftExtended(double value) {
    uint64_t bits = bits_of_double(value);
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
    bool negative = sign_bit() != b.sign_bit();
    if (!is_normal(*this) || !is_normal(b)) return multiply_other(b);
    // The product of two leading bits is at bit 126 or 127.
    u128 product = full_product(significand_, b.significand_);
    uint64_t kept = static_cast<uint64_t>(product >> 64), dropped = static_cast<uint64_t>(product);
    int field = static_cast<int>(exponent_field() + b.exponent_field()) - bias + 1;
    if ((kept & leading_bit) == 0) {
      kept = kept << 1 | dropped >> 63;
      dropped <<= 1;
      field -= 1;
    }
    if (field < 1 || field > 0x7FFE) return round(negative, product, last_bit() + b.last_bit());
    return round_normal(negative, kept, dropped, field);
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
      return double_of_bits(sign | ((uint64_t{field - bias + 1023} << 52) + kept -
                                    (uint64_t{1} << 52)));
    }
    return other_to_double();
  }
  uint64_t round_to_integer() const;

 private:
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

  static bool is_normal(SoftExtended x) { return x.exponent_field() - 1 < 0x7FFE; }

  // kept, with its leading bit set, under the exponent field `field` (1 to
  // 0x7FFE), rounded by the bits below it: `dropped`, the first of them at
  // its top, any beyond its 64 folded into its lowest bit.
  static SoftExtended round_normal(bool negative, uint64_t kept, uint64_t dropped, int field) {
    if ((dropped > leading_bit || (dropped == leading_bit && (kept & 1) != 0)) && ++kept == 0) {
      kept = leading_bit;  // carried into the next power of two
      field += 1;          // an infinity when it reaches 0x7FFF
    }
    return from_bits(kept, static_cast<uint16_t>(field | (negative ? 0x8000 : 0)));
  }

  // this + b, b's sign given apart. For two normal values: b's bits are
  // shifted to this one's (or the other way round), those below the last
  // kept bit gathered in `dropped`.
  SoftExtended add(SoftExtended b, bool b_negative) const {
    if (!is_normal(*this) || !is_normal(b)) return add_other(b, b_negative);
    uint64_t x = significand_, y = b.significand_;
    int field = static_cast<int>(exponent_field()), distance = field - static_cast<int>(b.exponent_field());
    bool negative = sign_bit();
    if (distance < 0 || (distance == 0 && x < y)) {  // x the larger magnitude
      std::swap(x, y);
      field -= distance;
      distance = -distance;
      negative = b_negative;
    }
    uint64_t shifted = distance < 64 ? y >> distance : 0;
    uint64_t dropped = distance == 0     ? 0
                       : distance < 64   ? y << (64 - distance)
                       : distance == 64  ? y
                       : distance < 128  ? y >> (distance - 64) | (y << (128 - distance) != 0)
                                         : 1;
    uint64_t kept;
    if (sign_bit() == b_negative) {
      kept = x + shifted;
      if (kept < x) {  // carried out: one place to the right
        dropped = kept << 63 | (dropped != 0);  // the bit shifted out, then any below
        kept = kept >> 1 | leading_bit;
        field += 1;
        if (field > 0x7FFE) return from_bits(leading_bit, negative ? 0xFFFF : 0x7FFF);
      }
    } else {
      // x - y: borrow from the kept bits when dropped bits are taken away.
      kept = x - shifted - (dropped != 0);
      dropped = 0 - dropped;
      if (kept == 0 && dropped == 0) return SoftExtended();  // an exact zero is +0
      int zeros = std::countl_zero(kept);  // 0 or 1, or any when distance <= 1
      if (field - zeros < 1) return add_general(b, b_negative);
      if (zeros != 0) {  // 64 when the difference is dropped's top bit alone
        u128 bits = (u128{kept} << 64 | dropped) << zeros;
        kept = static_cast<uint64_t>(bits >> 64);
        dropped = static_cast<uint64_t>(bits);
        field -= zeros;
      }
    }
    return round_normal(negative, kept, dropped, field);
  }

  // The value nearest to (-1)^negative * m * 2^exponent, for any m.
  static SoftExtended round(bool negative, u128 m, int exponent);

  // The cases the inline parts leave to extended_soft.cpp.
  SoftExtended add_other(SoftExtended b, bool b_negative) const;
  SoftExtended add_general(SoftExtended b, bool b_negative) const;
  SoftExtended multiply_other(SoftExtended b) const;
  static SoftExtended from_other_double(uint64_t bits);
  double other_to_double() const;

  uint64_t significand_ = 0;
  uint16_t sign_exponent_ = 0;
};
