// byte_order.h - numbers stored in bytes in a stated byte order, loaded
// alike on every processor: the one loader of the binary formats.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The unsigned integer of size bytes (1 to 4) at p, little-endian or
// big-endian.
inline uint32_t load_uint(const uint8_t* p, int size, bool little) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(p[little ? i : size - 1 - i]) << (8 * i);
  return value;
}

inline uint32_t load_uint32(const uint8_t* p, bool little) { return load_uint(p, 4, little); }

// The IEEE double at p, little-endian or not: one load, and in the other
// order than the processor's, one byte swap.
template <bool Little>
double load_double(const uint8_t* p) {
  uint64_t bits;
  memcpy(&bits, p, sizeof bits);
  if constexpr (Little != (std::endian::native == std::endian::little)) bits = __builtin_bswap64(bits);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}
