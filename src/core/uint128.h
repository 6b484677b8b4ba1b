// uint128.h - the unsigned 128-bit integer the software extended arithmetic
// computes in: the compiler's own where it has one, and elsewhere a pair of
// 64-bit words with just the operations that arithmetic uses: sums and
// differences, shifts by 0 to 127 places, bitwise and and or, comparisons,
// the full product of two words and a quotient known to fit in one word.
// CONTOUR_AREA_NO_INT128 takes the pair even where the compiler's type
// exists, so that it can be checked against the x87 unit on x86-64.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

class Uint128 {
 public:
  constexpr Uint128() = default;
  // From a word, implicitly, as an integer widens.
  constexpr Uint128(uint64_t low) : low_(low) {}
  constexpr Uint128(uint64_t high, uint64_t low) : high_(high), low_(low) {}

  constexpr uint64_t high() const { return high_; }
  constexpr uint64_t low() const { return low_; }
  // The low word, as a cast of an integer to a narrower one keeps it.
  explicit constexpr operator uint64_t() const { return low_; }

  // Sums and differences wrap around at 2^128.
  friend constexpr Uint128 operator+(Uint128 a, Uint128 b) {
    uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_), low};
  }
  friend constexpr Uint128 operator-(Uint128 a, Uint128 b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_};
  }
  friend constexpr Uint128 operator|(Uint128 a, Uint128 b) {
    return {a.high_ | b.high_, a.low_ | b.low_};
  }
  friend constexpr Uint128 operator&(Uint128 a, Uint128 b) {
    return {a.high_ & b.high_, a.low_ & b.low_};
  }
  // Shifts by 0 to 127 places.
  friend constexpr Uint128 operator<<(Uint128 a, int places) {
    if (places == 0) return a;
    if (places < 64) return {a.high_ << places | a.low_ >> (64 - places), a.low_ << places};
    return {a.low_ << (places - 64), 0};
  }
  friend constexpr Uint128 operator>>(Uint128 a, int places) {
    if (places == 0) return a;
    if (places < 64) return {a.high_ >> places, a.low_ >> places | a.high_ << (64 - places)};
    return {0, a.high_ >> (places - 64)};
  }
  constexpr Uint128& operator+=(Uint128 b) { return *this = *this + b; }
  constexpr Uint128& operator<<=(int places) { return *this = *this << places; }
  constexpr Uint128& operator>>=(int places) { return *this = *this >> places; }
  // The high words decide, then the low ones.
  friend constexpr bool operator==(const Uint128&, const Uint128&) = default;
  friend constexpr std::strong_ordering operator<=>(const Uint128&, const Uint128&) = default;

  // a * b, exactly: four products of 32-bit halves, added up with carries.
  static constexpr Uint128 product(uint64_t a, uint64_t b) {
    constexpr uint64_t half = 0xFFFFFFFF;
    uint64_t low = (a & half) * (b & half), high = (a >> 32) * (b >> 32);
    uint64_t cross_a = (a >> 32) * (b & half), cross_b = (a & half) * (b >> 32);
    // The bits from 32 to 63 of each part, below 3 * 2^32 together.
    uint64_t middle = (low >> 32) + (cross_a & half) + (cross_b & half);
    return {high + (cross_a >> 32) + (cross_b >> 32) + (middle >> 32), middle << 32 | (low & half)};
  }

  // This over `divisor`, for a high word below the divisor (so that the
  // quotient fits in a word). Long division in two 32-bit digits: the
  // divisor shifted to have its top bit set, each digit estimated from the
  // divisor's top half and corrected down at most twice.
  constexpr uint64_t quotient(uint64_t divisor) const {
    constexpr uint64_t digit = uint64_t{1} << 32;
    int shift = std::countl_zero(divisor);
    divisor <<= shift;
    uint64_t top = divisor >> 32, bottom = divisor & (digit - 1);
    uint64_t upper = shift == 0 ? high_ : high_ << shift | low_ >> (64 - shift);
    uint64_t lower = low_ << shift;
    uint64_t first = next_digit(upper, lower >> 32, top, bottom);
    uint64_t rest = (upper << 32 | lower >> 32) - first * divisor;  // below the divisor
    uint64_t second = next_digit(rest, lower & (digit - 1), top, bottom);
    return first << 32 | second;
  }

 private:
  // The digit of (upper * 2^32 + next) / (top * 2^32 + bottom), where
  // upper is below the divisor and top has its top bit set.
  static constexpr uint64_t next_digit(uint64_t upper, uint64_t next, uint64_t top,
                                       uint64_t bottom) {
    constexpr uint64_t digit = uint64_t{1} << 32;
    uint64_t estimate = upper / top, remainder = upper - estimate * top;
    while (estimate >= digit || estimate * bottom > (remainder << 32 | next)) {
      estimate -= 1;
      remainder += top;
      if (remainder >= digit) break;
    }
    return estimate;
  }

  uint64_t high_ = 0;  // first, for the ordering
  uint64_t low_ = 0;
};

// The type the arithmetic uses, with the full product of two words and the
// quotient by a word known to fit in a word.
#if defined(__SIZEOF_INT128__) && !CONTOUR_AREA_NO_INT128
using u128 = unsigned __int128;
constexpr u128 full_product(uint64_t a, uint64_t b) { return u128{a} * b; }
constexpr uint64_t word_quotient(u128 dividend, uint64_t divisor) {
  return static_cast<uint64_t>(dividend / divisor);
}
#else
using u128 = Uint128;
constexpr u128 full_product(uint64_t a, uint64_t b) { return Uint128::product(a, b); }
constexpr uint64_t word_quotient(u128 dividend, uint64_t divisor) {
  return dividend.quotient(divisor);
}
#endif
