// store_double.cpp - the checked store to double.
//
// Faults are found by value at each store: inputs are never NaN, so a NaN
// result can only come from an invalid operation (an infinity minus itself,
// an infinity times zero), and an infinite result of a finite value is an
// overflow on rounding to double.
#include "store_double.h"

#include <cmath>

#include "failure.h"

[[gnu::noinline]] void check_store(Extended value, uint32_t location) {
  if (value.is_nan()) throw EInvalidOp(location);
  if (!value.is_infinite()) throw EOverflow(location);
}

[[gnu::noinline, gnu::noclone]] double store_double(Extended value) {
  double stored = value.to_double();
  if (!std::isfinite(stored)) check_store(value, CALLER_LOCATION());
  return stored;
}
