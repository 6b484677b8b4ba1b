// output.cpp - standard output through one buffer, messages on standard
// error, and the texts of a contour that every printer writes.
#include "output.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "failure.h"
#include "platform.h"
#include "write_number.h"

namespace {

// A reader that has gone: the pipe is being closed (232, EPIPE on POSIX),
// broken (109) or no longer connected (233, as Wine gives it).
bool reader_gone(SysCode code) { return code == 232 || code == 109 || code == 233; }

}  // namespace

std::string_view decimal(uint64_t value, char (&text)[24]) {
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, static_cast<size_t>(end - text)};
}

void Output::write(std::string_view text) {
  while (!text.empty()) {
    size_t n = text.size() < capacity - pending_ ? text.size() : capacity - pending_;
    memcpy(buffer_ + pending_, text.data(), n);
    pending_ += n;
    text.remove_prefix(n);
    if (pending_ == capacity) flush();
  }
}

void Output::flush() {
  SysCode code = os_write_all(StdStream::Output, reinterpret_cast<const uint8_t*>(buffer_), pending_);
  pending_ = 0;
  if (code == 0) return;
  if (reader_gone(code)) os_exit(141);
  char message[message_max + 1];
  format_io_message(code, message);
  std::string text = "contour-areas: cannot write the output: ";
  text += code == 112 ? "Disk full" : message;
  write_error(text + "\n");
  os_exit(2);
}

// The area's text without the padding: "1.00000", "-0.00000", "+Inf".
std::string_view hectares_text(const Contour& contour, char (&text)[real_text_max]) {
  size_t length = format_real(contour.hectares, text);
  size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  return {text + start, length - start};
}

char* one_line(char* to, std::string_view text) {
  for (char c : text) *to++ = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  return to;
}

void append_one_line(std::string& out, std::string_view text) {
  size_t start = out.size();
  out.resize(start + text.size());
  one_line(out.data() + start, text);
}

void write_error(std::string_view text) {
  os_write_all(StdStream::Error, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
