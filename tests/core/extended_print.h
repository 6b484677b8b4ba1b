// extended_print.h - extended values in test messages: their encoding and
// the nearest double.
#pragma once

#include <cstdio>
#include <ostream>

#include "extended.h"

inline std::ostream& operator<<(std::ostream& out, Extended value) {
  char text[64];
  snprintf(text, sizeof text, "%016llX:%04X (%.17g)",
           static_cast<unsigned long long>(value.significand()), value.sign_exponent(),
           value.to_double());
  return out << text;
}
