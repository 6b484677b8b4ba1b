// Fuzzes the area's text over arbitrary extended values: the text always
// keeps the layout - at least 10 characters, a minus sign exactly for a set
// sign bit, then either exactly 5 decimals or the short scientific form - and
// a fixed-point text reads back as the value, to within its last decimal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "read_number.h"
#include "write_number.h"

namespace {

const std::regex fixed_layout(" *(-?)(0|[1-9][0-9]*)\\.[0-9]{5}");
const std::regex scientific_layout("([ -])[1-9]\\.[0-9]E\\+[0-9]{4}");
const std::regex infinity_layout(" {6}([+-])Inf");
const std::regex nan_layout(" {7}Nan");

// Ten bytes as an extended value in one of its proper encodings: the
// explicit integer bit is set exactly when the exponent is not zero.
Extended extended_from(const uint8_t* bytes) {
  uint64_t significand;
  uint16_t sign_exponent;
  memcpy(&significand, bytes, 8);
  memcpy(&sign_exponent, bytes + 8, 2);
  const uint64_t integer_bit = uint64_t{1} << 63;
  if ((sign_exponent & 0x7FFF) != 0) significand |= integer_bit;
  else significand &= ~integer_bit;
  return Extended::from_bits(significand, sign_exponent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size != 10) return -1;  // not a value: keep it out of the corpus
  const Extended value = extended_from(data);
  char buffer[real_text_max];
  size_t length = format_real(value, buffer);
  if (length >= real_text_max || buffer[length] != '\0' || strlen(buffer) != length) abort();
  const std::string text(buffer, length);
  if (text.size() < 10) abort();

  std::smatch m;
  const bool negative = value.sign_bit();
  if (value.is_nan()) {
    if (!std::regex_match(text, nan_layout)) abort();
  } else if (value.is_infinite()) {
    if (!std::regex_match(text, m, infinity_layout) || (m[1] == "-") != negative) abort();
  } else if (!(value.magnitude() < Extended(0x1p120))) {
    if (!std::regex_match(text, m, scientific_layout) || (m[1] == "-") != negative) abort();
  } else {
    if (!std::regex_match(text, m, fixed_layout) || (m[1] == "-") != negative) abort();
    if (text.size() > 10 && text[0] == ' ') abort();  // padded only up to 10
    // The text is the value rounded to 5 decimals from at least 17
    // significant digits, so it reads back within half its last decimal and
    // the error of those digits.
    size_t start = text.find_first_not_of(' ');
    RealRead back = parse_real(text.c_str() + start, text.size() - start);
    Extended error = (back.value - value).magnitude();
    Extended bound = Extended(0.0000051) + value.magnitude() * Extended(1e-16);
    if (back.status != ReadStatus::Ok || bound < error) abort();
  }
  return 0;
}
