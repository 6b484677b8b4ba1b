// fpu.h - the floating-point environment of a run.
//
// All arithmetic is done in the x87 extended type and each result is rounded
// to double when it is stored, through store_double, which is also where a
// floating-point fault is detected and reported.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64,
              "contour-area computes in the x87 extended type: long double "
              "must have a 64-bit significand (x86 or x86-64 with GCC or "
              "Clang); this platform's long double does not");

// Sets 64-bit significand precision and rounding to nearest, ties to even.
void fpu_start();

// Rounds an extended result to double. A result beyond the double range
// throws EOverflow, an invalid operation's result (a NaN) throws EInvalidOp,
// both located at the caller. Underflow and inexact results pass silently.
double store_double(long double value);
