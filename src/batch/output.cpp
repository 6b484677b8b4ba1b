// output.cpp - writing result lines and messages.
#include "output.h"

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

std::string_view decimal(uint64_t value, char (&text)[24]) {
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, static_cast<size_t>(end - text)};
}

}  // namespace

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

void write_contour(Output& output, std::string_view prefix, const Contour& contour) {
  std::string line(prefix);
  char digits[24];
  if (contour.has_id) {
    size_t start = line.size();
    line += contour.id;
    for (size_t i = start; i < line.size(); ++i)
      if (line[i] == '\t' || line[i] == '\r' || line[i] == '\n') line[i] = ' ';
  } else {
    line += decimal(contour.ordinal, digits);
  }
  line += '\t';
  line += decimal(contour.points, digits);
  line += '\t';
  if (contour.fault) {
    line += contour.fault;
  } else {
    char text[real_text_max];
    size_t length = format_real(contour.hectares, text);
    size_t start = 0;
    while (start < length && text[start] == ' ') ++start;
    line.append(text + start, length - start);
  }
  line += '\n';
  output.write(line);
}

void write_error(std::string_view text) {
  os_write_all(StdStream::Error, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
