// power_of_ten.h - powers of ten in the extended type, for scaling numbers
// that are read or written.
#pragma once

#include "extended.h"

// 10^n for 0 <= n < 8192, the product of the powers 10^(2^i) its bits
// select, each the extended value nearest to it; exact up to 10^27. Beyond
// the extended range (about 10^4932) the result is an infinity.
inline Extended power_of_ten(unsigned n) {
  static constexpr Extended tens[] = {
      Extended::from_bits(0xA000000000000000u, 0x4002),  // 10^1
      Extended::from_bits(0xC800000000000000u, 0x4005),  // 10^2
      Extended::from_bits(0x9C40000000000000u, 0x400C),  // 10^4
      Extended::from_bits(0xBEBC200000000000u, 0x4019),  // 10^8
      Extended::from_bits(0x8E1BC9BF04000000u, 0x4034),  // 10^16
      Extended::from_bits(0x9DC5ADA82B70B59Eu, 0x4069),  // 10^32
      Extended::from_bits(0xC2781F49FFCFA6D5u, 0x40D3),  // 10^64
      Extended::from_bits(0x93BA47C980E98CE0u, 0x41A8),  // 10^128
      Extended::from_bits(0xAA7EEBFB9DF9DE8Eu, 0x4351),  // 10^256
      Extended::from_bits(0xE319A0AEA60E91C7u, 0x46A3),  // 10^512
      Extended::from_bits(0xC976758681750C17u, 0x4D48),  // 10^1024
      Extended::from_bits(0x9E8B3B5DC53D5DE5u, 0x5A92),  // 10^2048
      Extended::from_bits(0xC46052028A20979Bu, 0x7525),  // 10^4096
  };
  // Up to 10^19 the power is an integer, and exact however it is formed.
  static constexpr uint64_t integers[20] = {
      1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
      1000000000u, 10000000000u, 100000000000u, 1000000000000u, 10000000000000u,
      100000000000000u, 1000000000000000u, 10000000000000000u, 100000000000000000u,
      1000000000000000000u, 10000000000000000000u,
  };
  if (n < 20) return Extended::from_integer(integers[n]);
  Extended power = Extended::from_integer(1);
  for (unsigned i = 0; n != 0; ++i, n >>= 1)
    if (n & 1) power = power * tens[i];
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
