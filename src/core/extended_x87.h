// extended_x87.h - the extended type on the x87 unit: each operation is the
// hardware's own, on `long double`, which GCC and Clang give the x87 format on
// x86 and x86-64.
//
// The unit runs with every exception masked; faults are found by value where
// a result is stored (store_double.cpp), not by hardware traps, which would
// arrive as signals at a later instruction.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the x87 unit exists on x86 and x86-64 only; build with CONTOUR_AREA_SOFT_EXTENDED"
#endif

static_assert(LDBL_MANT_DIG == 64,
              "the x87 arithmetic needs long double in the x87 format "
              "(GCC or Clang on x86 or x86-64)");

class X87Extended {
 public:
  // Bits 0-5 mask all six exceptions, bits 8-9 = 11 select the 64-bit
  // significand, bits 10-11 = 00 round to nearest, ties to even. Some systems
  // start programs with a 53-bit significand.
  static void start() {
    const uint16_t control = 0x037F;
    asm volatile("fldcw %0" : : "m"(control));
  }

  X87Extended() = default;
  explicit X87Extended(double value) : value_(value) {}
  static X87Extended from_integer(uint64_t value) { return of(static_cast<long double>(value)); }
  static constexpr X87Extended from_bits(uint64_t significand, uint16_t sign_exponent) {
    Encoding encoding{static_cast<uint32_t>(significand), static_cast<uint32_t>(significand >> 32),
                      sign_exponent, {}};
    return of(std::bit_cast<long double>(encoding));
  }
  uint64_t significand() const {
    Encoding encoding = std::bit_cast<Encoding>(value_);
    return uint64_t{encoding.significand_high} << 32 | encoding.significand_low;
  }
  uint16_t sign_exponent() const { return std::bit_cast<Encoding>(value_).sign_exponent; }

  X87Extended operator+(X87Extended b) const { return of(value_ + b.value_); }
  X87Extended operator-(X87Extended b) const { return of(value_ - b.value_); }
  X87Extended operator*(X87Extended b) const { return of(value_ * b.value_); }
  X87Extended operator/(X87Extended b) const { return of(value_ / b.value_); }
  X87Extended operator-() const { return of(-value_); }
  X87Extended magnitude() const { return of(std::fabs(value_)); }
  bool operator==(X87Extended b) const { return value_ == b.value_; }
  bool operator<(X87Extended b) const { return value_ < b.value_; }

  bool is_nan() const { return std::isnan(value_); }
  bool is_infinite() const { return std::isinf(value_); }
  bool sign_bit() const { return std::signbit(value_); }
  double to_double() const { return static_cast<double>(value_); }
  uint64_t round_to_integer() const { return static_cast<uint64_t>(std::rint(value_)); }

 private:
  // long double in memory, little-endian: the 80-bit encoding, then padding
  // (2 bytes on 32-bit x86, 6 on x86-64). The significand is in two halves,
  // so that no member is aligned more strictly than the padded size allows.
  struct Encoding {
    uint32_t significand_low;
    uint32_t significand_high;
    uint16_t sign_exponent;
    uint16_t padding[(sizeof(long double) - 10) / 2];
  };
  static_assert(sizeof(Encoding) == sizeof(long double));

  static constexpr X87Extended of(long double value) {
    X87Extended result;
    result.value_ = value;
    return result;
  }
  long double value_ = 0.0L;
};
