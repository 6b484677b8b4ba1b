// Fuzzes the integer and real readers over arbitrary byte runs: they must
// never crash, and must accept exactly the runs that the syntax below,
// written here independently as regular expressions, accepts; and the real
// reader's inline common form must give the bits of the whole reading, and
// its double the whole reading's value stored.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "read_number.h"

namespace {

// Decimal, or hexadecimal after $, x or 0x; a sign may come first.
const std::regex integer_syntax("[+-]?([0-9]+|(\\$|[xX]|0[xX])[0-9a-fA-F]+)");
// Digits, a point, more digits, an exponent with at least one digit; any of
// the parts may be missing, but not all of them.
const std::regex real_syntax("[+-]?[0-9]*(\\.[0-9]*)?([eE][+-]?[0-9]+)?");
const std::regex sign_only("[+-]?");

// Whether the digits (after sign and prefix) lie within the integer limits:
// 2147483647, or 2147483648 with a minus sign, or $FFFFFFFF.
bool within_limits(const std::string& run) {
  size_t i = run[0] == '+' || run[0] == '-' ? 1 : 0;
  bool negative = run[0] == '-';
  bool hex = run[i] == '$' || run[i] == 'x' || run[i] == 'X' ||
             (run[i] == '0' && i + 1 < run.size() && (run[i + 1] == 'x' || run[i + 1] == 'X'));
  if (hex) i += run[i] == '0' ? 2 : 1;
  while (i + 1 < run.size() && run[i] == '0') ++i;
  std::string digits = run.substr(i);
  for (char& c : digits) c = static_cast<char>(toupper(c));
  std::string limit = hex ? "FFFFFFFF" : negative ? "2147483648" : "2147483647";
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

// The value the run stands for, as a 32-bit pattern, once it is known valid.
int32_t value_of(const std::string& run) {
  size_t i = run[0] == '+' || run[0] == '-' ? 1 : 0;
  bool negative = run[0] == '-';
  unsigned base = 10;
  if (run[i] == '$' || run[i] == 'x' || run[i] == 'X') base = 16, i += 1;
  else if (run[i] == '0' && i + 1 < run.size() && (run[i + 1] == 'x' || run[i + 1] == 'X'))
    base = 16, i += 2;
  uint64_t magnitude = std::stoull(run.substr(i), nullptr, static_cast<int>(base));
  uint32_t bits = static_cast<uint32_t>(magnitude);
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* run = reinterpret_cast<const char*>(data);
  const std::string text(run, size);

  IntegerRead integer = parse_integer(run, size);
  bool integer_valid = std::regex_match(text, integer_syntax) && within_limits(text);
  if ((integer.status == ReadStatus::Ok) != integer_valid) abort();
  if (integer.status != ReadStatus::Ok && integer.value != 0) abort();
  if (integer_valid && integer.value != value_of(text)) abort();

  RealRead real = parse_real(run, size);
  bool real_valid = std::regex_match(text, real_syntax) && !std::regex_match(text, sign_only);
  if ((real.status != ReadStatus::Invalid) != real_valid) abort();
  // The common form is read inline: the whole reading must give the same bits.
  RealRead whole = parse_real_in_full(run, size);
  if (real.status != whole.status || real.value.significand() != whole.value.significand() ||
      real.value.sign_exponent() != whole.value.sign_exponent())
    abort();
  // And the double computed from the common form is the whole reading's, stored.
  double value;
  CommonForm form = common_form(run, size);
  if (form.found && common_form_double(form, value)) {
    double stored = whole.value.to_double();
    if (value != stored || std::signbit(value) != std::signbit(stored)) abort();
  }
  return 0;
}
