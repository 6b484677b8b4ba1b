// write_number.h - the text of a real written with width 10 and 5 decimals,
// the form the calculator prints its area in. A pure function: no I/O.
#pragma once

#include <cstddef>

#include "extended.h"

// Room for the longest text: 37 integer digits, sign, point and 5 decimals.
constexpr size_t real_text_max = 48;

// Writes the text of value into text (NUL-terminated) and returns its length:
// - a minus sign exactly when the sign bit is set, the integer digits, "." and
//   5 decimals, right-aligned in 10 characters and never cut;
// - from 2^120 on, a sign column, d.dE+dddd;
// - "+Inf" or "-Inf" right-aligned in 10 characters.
size_t format_real(Extended value, char (&text)[real_text_max]);
