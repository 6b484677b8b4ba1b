// Fuzzes the software extended arithmetic against the x87 unit: the same
// operands go through every operation the calculator performs, and the two
// results must have the same bits. Operands are steered toward the edges:
// exponents at the ends of both the extended and the double range, and pairs
// of operands close in exponent or significand, where cancellation, carries
// and ties happen.
//
// Input: a mode byte, then two 10-byte encodings (significand, sign and
// exponent). At exit it prints how many operations were compared.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "extended_soft.h"
#include "extended_x87.h"

namespace {

unsigned long long compared = 0;

constexpr uint64_t lead = uint64_t{1} << 63;
constexpr int bias = 16383;
// Exponent fields where something happens: the ends of the extended range,
// one, and the subnormal, normal and overflow limits of doubles.
constexpr int edges[] = {0, 1, 0x7FFE, 0x7FFF, bias, bias + 63, bias - 1022, bias - 1074,
                         bias + 1023, bias - 1022 - 63};

struct Operand {
  uint64_t significand;
  uint16_t sign_exponent;
};

// Sets or clears the explicit leading bit as the exponent requires.
Operand canonical(uint64_t significand, unsigned sign, int field) {
  field &= 0x7FFF;
  if (field == 0) significand &= ~lead;
  else significand |= lead;
  return {significand, static_cast<uint16_t>(sign << 15 | field)};
}

Operand draw(const uint8_t* bytes, bool near_edge) {
  uint64_t significand;
  uint16_t sign_exponent;
  memcpy(&significand, bytes, 8);
  memcpy(&sign_exponent, bytes + 8, 2);
  int field = sign_exponent & 0x7FFF;
  if (near_edge) field = edges[(sign_exponent >> 7) % std::size(edges)] + (sign_exponent & 0x7F) - 64;
  if (field < 0) field = 0;
  if (field > 0x7FFF) field = 0x7FFF;
  return canonical(significand, sign_exponent >> 15, field);
}

void check(const char* what, Operand a, Operand b, uint64_t x87, uint64_t soft) {
  compared += 1;
  if (x87 == soft) return;
  fprintf(stderr, "%s of %016llX:%04X and %016llX:%04X: x87 %016llX, software %016llX\n", what,
          static_cast<unsigned long long>(a.significand), a.sign_exponent,
          static_cast<unsigned long long>(b.significand), b.sign_exponent,
          static_cast<unsigned long long>(x87), static_cast<unsigned long long>(soft));
  abort();
}

template <class T>
T of(Operand o) {
  return T::from_bits(o.significand, o.sign_exponent);
}

void check_result(const char* what, Operand a, Operand b, X87Extended x87, SoftExtended soft) {
  check(what, a, b, x87.significand(), soft.significand());
  check(what, a, b, x87.sign_exponent(), soft.sign_exponent());
}

uint64_t bits_of(double d) {
  uint64_t bits;
  memcpy(&bits, &d, sizeof bits);
  return bits;
}

void compare(Operand a, Operand b) {
  X87Extended xa = of<X87Extended>(a), xb = of<X87Extended>(b);
  SoftExtended sa = of<SoftExtended>(a), sb = of<SoftExtended>(b);
  check_result("sum", a, b, xa + xb, sa + sb);
  check_result("difference", a, b, xa - xb, sa - sb);
  check_result("product", a, b, xa * xb, sa * sb);
  check_result("quotient", a, b, xa / xb, sa / sb);
  check_result("negation", a, a, -xa, -sa);
  check_result("magnitude", a, a, xa.magnitude(), sa.magnitude());
  check("equality", a, b, xa == xb, sa == sb);
  check("order", a, b, xa < xb, sa < sb);
  check("nan", a, a, xa.is_nan(), sa.is_nan());
  check("infinite", a, a, xa.is_infinite(), sa.is_infinite());
  check("double", a, a, bits_of(xa.to_double()), bits_of(sa.to_double()));
  // The significand's bits as a double, taken exactly.
  double d;
  memcpy(&d, &a.significand, sizeof d);
  check_result("from double", a, a, X87Extended(d), SoftExtended(d));
  check_result("from integer", b, b, X87Extended::from_integer(b.significand),
               SoftExtended::from_integer(b.significand));
  // Rounding to an integer is used below 2^64 only.
  Operand m = {a.significand, static_cast<uint16_t>(a.sign_exponent & 0x7FFF)};
  if (m.sign_exponent <= bias + 63)
    check("integer", m, m, of<X87Extended>(m).round_to_integer(),
          of<SoftExtended>(m).round_to_integer());
}

void report() { printf("extended: %llu operations compared, 0 differences\n", compared); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  X87Extended::start();
  atexit(report);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size != 21) return -1;  // not a pair of operands: keep it out of the corpus
  const uint8_t mode = data[0];
  Operand a = draw(data + 1, mode & 1);
  Operand b = draw(data + 11, mode & 2);
  // b close to a: its exponent a few steps away, or its significand.
  if (mode & 4) b = canonical(b.significand, b.sign_exponent >> 15, (a.sign_exponent & 0x7FFF) + (data[20] & 7) - 4);
  if (mode & 8) b = canonical(a.significand + (data[11] & 15) - 8, b.sign_exponent >> 15, b.sign_exponent);
  if (mode & 16) b = canonical(a.significand ^ uint64_t{1} << (data[12] & 63), b.sign_exponent >> 15, b.sign_exponent);
  compare(a, b);
  compare(b, a);
  return 0;
}
