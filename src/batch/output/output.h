// output.h - standard output, through one buffer, and the messages on
// standard error; what the printers of the results share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <string>

#include "contour.h"
#include "write_number.h"

// Standard output, written out when its buffer fills and by flush. A write
// that fails ends the run: quietly, with status 141, when the reader has
// gone (a closed pipe, as a filter ended by SIGPIPE shows it); otherwise with
// a message and status 2.
class Output {
 public:
  void write(std::string_view text);
  void flush();

 private:
  static constexpr size_t capacity = 64 * 1024;
  size_t pending_ = 0;
  char buffer_[capacity];
};

// Text that came from a file or from its name, appended to out as one
// field of one line: tab, CR and LF become blanks, so that no name or id can
// end a line or a field of its own and begin another.
void append_one_line(std::string& out, std::string_view text);

// The texts of a contour that the printers (printer.h) write: a count in
// decimal, written in text; the area's text without its padding
// ("1.00000", "-0.00000", "+Inf"); and text written at to as
// append_one_line makes it, returning its end.
std::string_view decimal(uint64_t value, char (&text)[24]);
std::string_view hectares_text(const Contour& contour, char (&text)[real_text_max]);
char* one_line(char* to, std::string_view text);

// A message on standard error, as it is, unbuffered.
void write_error(std::string_view text);
