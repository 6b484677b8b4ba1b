// write_number.cpp - the decimal text of a real.
//
// The value is first turned into a decimal image: below 10, the magnitude
// rounded exactly to 17 decimal places; from 10 on, 18 significant digits (19
// when they begin with 10 to 15), found by scaling with powers of ten in
// extended precision. The text is then rounded from the image by the first
// digit it drops alone (5 or more rounds the magnitude up), and digit
// positions beyond the image are written as 0.
#include "write_number.h"

#include <cstdint>
#include <cstring>

#include "power_of_ten.h"
#include "uint128.h"

namespace {

const Extended scientific_from = Extended::from_bits(uint64_t{1} << 63, 16383 + 120);
const Extended ten = Extended::from_integer(10);
constexpr int field_width = 10;
constexpr int decimals = 5;

// The decimal digits of a magnitude and where its decimal point goes.
struct Image {
  char digits[24];
  int length;          // number of digits
  int integer_digits;  // digits before the decimal point
};

int put_digits(uint64_t value, char* out) {
  char reversed[20];
  int n = 0;
  do reversed[n++] = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

// A finite magnitude as significand * 2^exponent, the significand as it is
// stored: its leading bit is set from 2^-16382 on. Below that (zero and the
// subnormals) the exponent comes out one too low, which the text cannot
// show: such a value is written as 0 either way.
struct Binary {
  uint64_t significand;
  int exponent;
};

Binary binary_of(Extended magnitude) {
  return {magnitude.significand(), (magnitude.sign_exponent() & 0x7FFF) - 16383 - 63};
}

// A magnitude below 10, rounded to exactly 17 decimal places, halves up:
// magnitude * 10^17 computed exactly from the 64-bit significand. Ties to
// even would differ only where the 17th decimal is even, and adding one to
// it then carries nowhere: the text, 5 decimals rounded by the 6th, is the
// same either way.
Image small_image(Extended magnitude) {
  Binary binary = binary_of(magnitude);
  u128 product = full_product(binary.significand, 100000000000000000u);  // below 2^121
  int shift = -binary.exponent;  // at least 60, as magnitude < 16
  uint64_t scaled = 0;
  if (shift < 128) {
    scaled = static_cast<uint64_t>(product >> shift);
    scaled += static_cast<uint64_t>(product >> (shift - 1)) & 1;  // the first dropped bit
  }
  Image image;
  char digits[20];
  int n = put_digits(scaled, digits);
  // 18 digits with the point after the first, or 19 for a rounded-up 10.
  image.length = n > 18 ? n : 18;
  image.integer_digits = image.length - 17;
  memset(image.digits, '0', static_cast<size_t>(image.length - n));
  memcpy(image.digits + image.length - n, digits, static_cast<size_t>(n));
  return image;
}

// round(magnitude * 10^shift) in extended precision; shift may be negative.
uint64_t scaled_integer(Extended magnitude, int shift) {
  Extended scaled =
      shift >= 0 ? magnitude * power_of_ten(static_cast<unsigned>(shift))
                 : divide_by_power_of_ten(magnitude, static_cast<unsigned>(-shift));
  return scaled.round_to_integer();
}

// A finite magnitude of 10 or more: 18 significant digits, or 19 when they
// begin with 10 to 15.
Image large_image(Extended magnitude) {
  constexpr uint64_t e17 = 100000000000000000u;
  // First guess of the decimal exponent, then raised while there are more
  // than 18 digits: the binary exponent times a little less than log10(2),
  // never above the decimal exponent and at most one below it. It never
  // needs lowering: with the exponent right the scaled value is at least
  // 10^17, and the scaling is off by at most about 30 units of 2^-64 of it
  // (the powers of ten are products of up to 13 nearest values, one rounding
  // each, and one more multiplication or two divisions), well below the half
  // that would round it under 10^17.
  Binary binary = binary_of(magnitude);
  int exponent = (binary.exponent + 63) * 78913 >> 18;
  uint64_t digits = scaled_integer(magnitude, 17 - exponent);
  while (digits >= 10 * e17) digits = scaled_integer(magnitude, 17 - ++exponent);
  if (digits < 16 * e17 / 10) {
    uint64_t nineteen = scaled_integer(magnitude, 18 - exponent);
    if (nineteen >= 10 * e17) digits = nineteen;
  }
  Image image;
  image.length = put_digits(digits, image.digits);
  image.integer_digits = exponent + 1;
  return image;
}

// Keeps the first `keep` digits of a digit string, rounded up by the digit
// after them when it is 5 or more. Returns true when the rounding carried out
// of the first digit (the kept digits are then all 0, and a 1 goes in front).
bool round_digits(char* digits, int keep) {
  if (digits[keep] < '5') return false;
  for (int i = keep - 1; i >= 0; --i) {
    if (digits[i] != '9') {
      digits[i] += 1;
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// The image's digit at position i, 0 beyond its end.
char image_digit(const Image& image, int i) {
  return i < image.length ? image.digits[i] : '0';
}

size_t fixed_text(bool negative, const Image& image, char* out) {
  // The integer digits and one more decimal than is written, for rounding.
  char digits[real_text_max] = {};
  int count = image.integer_digits + decimals + 1;
  for (int i = 0; i < count; ++i) digits[i] = image_digit(image, i);
  bool carry = round_digits(digits, count - 1);

  char* p = out;
  if (negative) *p++ = '-';
  if (carry) *p++ = '1';
  for (int i = 0; i < image.integer_digits; ++i) *p++ = digits[i];
  *p++ = '.';
  for (int i = image.integer_digits; i < count - 1; ++i) *p++ = digits[i];
  return static_cast<size_t>(p - out);
}

size_t scientific_text(bool negative, const Image& image, char* out) {
  char digits[3] = {image_digit(image, 0), image_digit(image, 1), image_digit(image, 2)};
  int exponent = image.integer_digits - 1;
  if (round_digits(digits, 2)) {
    digits[0] = '1';
    exponent += 1;
  }
  char* p = out;
  *p++ = negative ? '-' : ' ';
  *p++ = digits[0];
  *p++ = '.';
  *p++ = digits[1];
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  for (int divisor = 1000; divisor > 0; divisor /= 10)
    *p++ = static_cast<char>('0' + magnitude / divisor % 10);
  return static_cast<size_t>(p - out);
}

}  // namespace

size_t format_real(Extended value, char (&text)[real_text_max]) {
  char body[real_text_max];
  size_t length;
  bool negative = value.sign_bit();
  Extended magnitude = value.magnitude();
  if (value.is_infinite()) {
    length = 4;
    memcpy(body, negative ? "-Inf" : "+Inf", 4);
  } else if (value.is_nan()) {
    length = 3;
    memcpy(body, "Nan", 3);
  } else if (!(magnitude < scientific_from)) {
    length = scientific_text(negative, large_image(magnitude), body);
  } else if (!(magnitude < ten)) {
    length = fixed_text(negative, large_image(magnitude), body);
  } else {
    length = fixed_text(negative, small_image(magnitude), body);
  }

  size_t pad = length < field_width ? field_width - length : 0;
  memset(text, ' ', pad);
  memcpy(text + pad, body, length);
  text[pad + length] = '\0';
  return pad + length;
}
