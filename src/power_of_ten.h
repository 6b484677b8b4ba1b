// power_of_ten.h - powers of ten in the x87 extended type, for scaling
// numbers that are read or written.
#pragma once

// 10^n for 0 <= n < 8192, a product of the powers 10^(2^i), each of which the
// compiler rounds correctly; exact up to 10^27. Beyond the extended range
// (about 10^4932) the result is an infinity.
inline long double power_of_ten(unsigned n) {
  static constexpr long double tens[] = {
      1e1L,   1e2L,   1e4L,    1e8L,    1e16L,   1e32L,  1e64L,
      1e128L, 1e256L, 1e512L,  1e1024L, 1e2048L, 1e4096L,
  };
  long double power = 1.0L;
  for (unsigned i = 0; n != 0; ++i, n >>= 1)
    if (n & 1) power *= tens[i];
  return power;
}

// value / 10^n for 0 <= n < 8192, split so that the divisor stays finite.
inline long double divide_by_power_of_ten(long double value, unsigned n) {
  if (n > 4096) {
    value /= power_of_ten(4096);
    n -= 4096;
  }
  return value / power_of_ten(n);
}
