// store_double.h - the store from the extended type to double, where every
// floating-point fault of a run is detected and reported.
#pragma once

#include <cmath>
#include <cstdint>

#include "extended.h"

// Rounds an extended result to double. A result beyond the double range
// throws EOverflow, an invalid operation's result (a NaN) throws EInvalidOp,
// both located at the caller. Underflow and inexact results pass silently.
double store_double(Extended value);

// A store whose double is not finite: a fault unless the value was an
// infinity already.
void check_store(Extended value, uint32_t location);

// The same store and checks, inline, for a caller that needs no failure
// location (the faults are located at 0): the value stays in the unit's
// register instead of passing through memory to a call.
inline double store_double_inline(Extended value) {
  double stored = value.to_double();
  if (!std::isfinite(stored)) [[unlikely]] check_store(value, 0);
  return stored;
}
