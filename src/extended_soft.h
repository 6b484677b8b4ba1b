// extended_soft.h - the extended type in software, for processors without
// the x87 unit: the same format and the same rounding as the hardware, bit
// for bit, from integer arithmetic alone.
#pragma once

#include <cstdint>

class SoftExtended {
 public:
  static void start() {}

  SoftExtended() = default;
  explicit SoftExtended(double value);
  static SoftExtended from_integer(uint64_t value);
  static SoftExtended from_bits(uint64_t significand, uint16_t sign_exponent) {
    SoftExtended result;
    result.significand_ = significand;
    result.sign_exponent_ = sign_exponent;
    return result;
  }
  uint64_t significand() const { return significand_; }
  uint16_t sign_exponent() const { return sign_exponent_; }

  SoftExtended operator+(SoftExtended b) const;
  SoftExtended operator-(SoftExtended b) const;
  SoftExtended operator*(SoftExtended b) const;
  SoftExtended operator/(SoftExtended b) const;
  SoftExtended operator-() const { return from_bits(significand_, sign_exponent_ ^ 0x8000); }
  SoftExtended magnitude() const { return from_bits(significand_, sign_exponent_ & 0x7FFF); }
  bool operator==(SoftExtended b) const;
  bool operator<(SoftExtended b) const;

  bool is_nan() const { return exponent_field() == 0x7FFF && (significand_ << 1) != 0; }
  bool is_infinite() const { return exponent_field() == 0x7FFF && (significand_ << 1) == 0; }
  bool sign_bit() const { return (sign_exponent_ & 0x8000) != 0; }
  double to_double() const;
  uint64_t round_to_integer() const;

 private:
  unsigned exponent_field() const { return sign_exponent_ & 0x7FFFu; }
  uint64_t significand_ = 0;
  uint16_t sign_exponent_ = 0;
};
