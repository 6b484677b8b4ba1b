// extended.h - the extended type every computation of the calculator is
// carried out in: the binary floating-point format with a 64-bit significand
// (leading bit explicit) and a 15-bit exponent, rounding to nearest with ties
// to even, with signed zeros, subnormals, infinities and NaNs.
//
// There are two implementations, and they give the same bits for every
// operation: the x87 unit of x86 and x86-64 processors (extended_x87.h), and
// software for every other processor (extended_soft.*). CMake picks the one
// for the target; CONTOUR_AREA_SOFT_EXTENDED forces the software one.
#pragma once

#include <concepts>
#include <cstdint>

// What the calculator does in the extended type. Every result is rounded once
// to the extended format; to_double rounds once more, to a double.
template <class T>
concept ExtendedArithmetic = requires(T a, T b, double d, uint64_t n, uint16_t s) {
  T::start();  // readies the unit for a run
  T(d);        // exact
  { T::from_integer(n) } -> std::same_as<T>;  // exact
  // The value's encoding: significand, and sign (bit 15) with biased exponent.
  { T::from_bits(n, s) } -> std::same_as<T>;
  { a.significand() } -> std::same_as<uint64_t>;
  { a.sign_exponent() } -> std::same_as<uint16_t>;
  { a + b } -> std::same_as<T>;
  { a - b } -> std::same_as<T>;
  { a * b } -> std::same_as<T>;
  { a / b } -> std::same_as<T>;
  { -a } -> std::same_as<T>;           // the sign flipped
  { a.magnitude() } -> std::same_as<T>;  // the sign cleared
  { a == b } -> std::same_as<bool>;    // false when either is a NaN
  { a < b } -> std::same_as<bool>;     // false when either is a NaN
  { a.is_nan() } -> std::same_as<bool>;
  { a.is_infinite() } -> std::same_as<bool>;
  { a.sign_bit() } -> std::same_as<bool>;
  { a.to_double() } -> std::same_as<double>;
  // The nearest integer, ties to even, for 0 <= a < 2^64 - 1/2.
  { a.round_to_integer() } -> std::same_as<uint64_t>;
};

#if CONTOUR_AREA_SOFT_EXTENDED
#include "extended_soft.h"
using Extended = SoftExtended;
#else
#include "extended_x87.h"
using Extended = X87Extended;
#endif

static_assert(ExtendedArithmetic<Extended>);
