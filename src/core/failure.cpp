// failure.cpp - exception messages and the two-line failure report.
#include "failure.h"

#include <cstring>


namespace {

struct IoMessage {
  int32_t code;
  const char* text;
};

constexpr IoMessage io_messages[] = {
    {2, "File not found"},
    {3, "Invalid filename"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {100, "Read beyond end of file"},
    {101, "Disk full"},
    {106, "Invalid numeric input"},
};

// Appends text to a report that may not grow beyond report_max.
struct Writer {
  char* out;
  // Stays at or below report_max, so out needs report_max + 1 bytes to leave room for the
  // terminator.
  size_t length = 0;

  // Text that would pass the limit is cut off silently, and the terminator is rewritten after each
  // piece, so the report is a valid string between calls.
  void put(const char* text) {
    while (*text && length < report_max) out[length++] = *text++;
    out[length] = '\0';
  }
};

}  // namespace

void format_io_message(int32_t code, char (&message)[message_max + 1]) {
  for (const IoMessage& m : io_messages) {
    if (m.code == code) {
      strcpy(message, m.text);
      return;
    }
  }
  // "I/O error " and the code as a signed decimal number.
  char digits[12];
  size_t n = 0;
  // Negating in unsigned arithmetic keeps the lowest code defined: -2147483648 gives 2147483648.
  uint32_t magnitude = code < 0 ? 0u - static_cast<uint32_t>(code)
                                : static_cast<uint32_t>(code);
  // Digits come out lowest first and are copied back in reverse below; the do loop gives code 0
  // its single "0".
  do digits[n++] = static_cast<char>('0' + magnitude % 10);
  while ((magnitude /= 10) != 0);
  strcpy(message, "I/O error ");
  char* p = message + strlen(message);
  if (code < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  *p = '\0';
}

// Keeps the class_name pointer but copies text without a length check, so text may have at most
// message_max characters.
Exception::Exception(const char* class_name, const char* text,
                     uint32_t location)
    : class_name(class_name), location(location) {
  strcpy(message, text);
}

EInOutError::EInOutError(int32_t code, uint32_t location)
    : Exception("EInOutError", "", location), code(code) {
  // Replaces the empty text given to the base constructor.
  format_io_message(code, message);
}

EOverflow::EOverflow(uint32_t location)
    : Exception("EOverflow", "Floating point overflow", location) {}

EInvalidOp::EInvalidOp(uint32_t location)
    : Exception("EInvalidOp", "Invalid floating point operation", location) {}

size_t format_report(const Exception& failure, const char* module,
                     char (&report)[report_max + 1]) {
  char hex[9];
  // Highest four bits first, with leading zeros kept: 0x40A1B2 becomes "0040A1B2".
  for (int i = 0; i < 8; ++i)
    hex[i] = "0123456789ABCDEF"[(failure.location >> (28 - 4 * i)) & 0xF];
  hex[8] = '\0';

  size_t message_length = strlen(failure.message);
  // The length test comes first because an empty message has no last character to look at.
  bool add_period =
      message_length > 0 && failure.message[message_length - 1] != '.';

  Writer w{report};
  w.put("Exception ");
  w.put(failure.class_name);
  w.put(" in module ");
  w.put(module);
  w.put(" at ");
  w.put(hex);
  w.put(".\r\n");
  w.put(failure.message);
  w.put(add_period ? "." : "");
  w.put("\r\n");
  return w.length;
}
