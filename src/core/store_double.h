// store_double.h - the store from the extended type to double, where every
// floating-point fault of a run is detected and reported.
#pragma once

#include "extended.h"

// Rounds an extended result to double. A result beyond the double range
// throws EOverflow, an invalid operation's result (a NaN) throws EInvalidOp,
// both located at the caller. Underflow and inexact results pass silently.
double store_double(Extended value);
