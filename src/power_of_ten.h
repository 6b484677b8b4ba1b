// power_of_ten.h - powers of ten in the extended type, for scaling numbers
// that are read or written.
#pragma once

#include "extended.h"

// 10^n for 0 <= n < 8192, a product of the powers 10^(2^i), each the extended
// value nearest to it; exact up to 10^27. Beyond the extended range (about
// 10^4932) the result is an infinity.
inline Extended power_of_ten(unsigned n) {
  static constexpr struct {
    uint64_t significand;
    uint16_t sign_exponent;
  } tens[] = {
      {0xA000000000000000u, 0x4002},  // 10^1
      {0xC800000000000000u, 0x4005},  // 10^2
      {0x9C40000000000000u, 0x400C},  // 10^4
      {0xBEBC200000000000u, 0x4019},  // 10^8
      {0x8E1BC9BF04000000u, 0x4034},  // 10^16
      {0x9DC5ADA82B70B59Eu, 0x4069},  // 10^32
      {0xC2781F49FFCFA6D5u, 0x40D3},  // 10^64
      {0x93BA47C980E98CE0u, 0x41A8},  // 10^128
      {0xAA7EEBFB9DF9DE8Eu, 0x4351},  // 10^256
      {0xE319A0AEA60E91C7u, 0x46A3},  // 10^512
      {0xC976758681750C17u, 0x4D48},  // 10^1024
      {0x9E8B3B5DC53D5DE5u, 0x5A92},  // 10^2048
      {0xC46052028A20979Bu, 0x7525},  // 10^4096
  };
  Extended power = Extended::from_integer(1);
  for (unsigned i = 0; n != 0; ++i, n >>= 1)
    if (n & 1) power = power * Extended::from_bits(tens[i].significand, tens[i].sign_exponent);
  return power;
}

// value / 10^n for 0 <= n < 8192, split so that the divisor stays finite.
inline Extended divide_by_power_of_ten(Extended value, unsigned n) {
  if (n > 4096) {
    value = value / power_of_ten(4096);
    n -= 4096;
  }
  return value / power_of_ten(n);
}
