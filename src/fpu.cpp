// fpu.cpp - x87 control settings and the checked store to double.
//
// The unit runs with every exception masked, and faults are found by value at
// each store instead of by hardware traps: a trap would arrive as a signal at
// a later instruction, while the report must name the store that faulted.
// Inputs are never NaN, so a NaN result can only come from an invalid
// operation (an infinity minus itself, an infinity times zero), and an
// infinite result of a finite value is an overflow on rounding to double.
#include "fpu.h"

#include <cmath>
#include <cstdint>

#include "failure.h"

#if !defined(__i386__) && !defined(__x86_64__)
#error "contour-area needs the x87 floating-point unit (x86 or x86-64)"
#endif

void fpu_start() {
  // Bits 0-5 mask all six exceptions, bits 8-9 = 11 select the 64-bit
  // significand, bits 10-11 = 00 round to nearest, ties to even.
  const uint16_t control = 0x037F;
  asm volatile("fldcw %0" : : "m"(control));
}

[[gnu::noinline, gnu::noclone]] double store_double(long double value) {
  double stored = static_cast<double>(value);
  if (std::isnan(value)) throw EInvalidOp(CALLER_LOCATION());
  if (std::isinf(stored) && !std::isinf(value))
    throw EOverflow(CALLER_LOCATION());
  return stored;
}
