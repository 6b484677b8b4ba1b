// output.cpp - writing result lines and messages.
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

// The view points into the caller's array and has no terminating zero, so it is good until that
// array is reused. The longest uint64_t has 20 digits, so 24 characters suffice and to_chars
// cannot fail.
std::string_view decimal(uint64_t value, char (&text)[24]) {
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, static_cast<size_t>(end - text)};
}

}  // namespace

// Copies piece by piece and flushes as soon as the buffer is full, so pending_ is below capacity
// between calls and each turn makes progress. With an empty buffer, 100000 bytes send 65536 out
// and leave 34464 pending.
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
  // 141 is 128 plus 13, SIGPIPE's number, the status a shell shows for a filter ended by that
  // signal.
  if (reader_gone(code)) os_exit(141);
  char message[message_max + 1];
  format_io_message(code, message);
  std::string text = "contour-areas: cannot write the output: ";
  text += code == 112 ? "Disk full" : message;
  // Goes straight to standard error and not through this buffer, so a failed write cannot lead
  // back into flush.
  write_error(text + "\n");
  os_exit(2);
}

namespace {

// The area's text without the padding: "1.00000", "-0.00000", "+Inf".
std::string_view hectares_text(const Contour& contour, char (&text)[real_text_max]) {
  size_t length = format_real(contour.hectares, text);
  size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  // A view into the caller's array, which must outlive it.
  return {text + start, length - start};
}

// The length of the valid UTF-8 sequence at the start of text, or 0.
size_t utf8_length(std::string_view text) {
  // Goes through unsigned char, as a plain char may be signed and would make bytes from 0x80 up
  // negative.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length;
  uint32_t code;
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong forms, which is why the overlong
  // test below needs no case for length 2.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
  else return 0;
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = code << 6 | (byte(i) & 0x3F);
  }
  bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The last test catches leads of F4 that run past Unicode's end: F4 90 80 80 gives 0x110000 and
  // so 0.
  return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// The text written at to, a tab, CR or LF as a blank; past its end.
char* one_line(char* to, std::string_view text) {
  for (char c : text) *to++ = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  return to;
}

}  // namespace

void append_one_line(std::string& out, std::string_view text) {
  size_t start = out.size();
  out.resize(start + text.size());
  one_line(out.data() + start, text);
}

void write_contour(Output& output, std::string_view prefix, const Contour& contour) {
  char ordinal[24], points[24], area[real_text_max];
  std::string_view id = contour.has_id ? contour.id : decimal(contour.ordinal, ordinal);
  std::string_view count = decimal(contour.points, points);
  std::string_view result = contour.fault != Fault::None ? std::string_view(fault_text(contour.fault))
                                                         : hectares_text(contour, area);
  // Made where it fits, as nearly every line does, else in a string.
  size_t size = prefix.size() + id.size() + count.size() + result.size() + 3;
  char short_line[256];
  std::string long_line;
  char* line = short_line;
  if (size > sizeof short_line) {
    long_line.resize(size);
    line = long_line.data();
  }
  char* to = one_line(one_line(line, prefix), id);
  *to++ = '\t';
  to = std::copy(count.begin(), count.end(), to);
  *to++ = '\t';
  to = std::copy(result.begin(), result.end(), to);
  *to++ = '\n';
  output.write(std::string_view(line, size));
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    unsigned char c = static_cast<unsigned char>(text.front());
    size_t length = utf8_length(text);
    if (length == 0) {
      out += "\\ufffd";
      // Steps over one byte, so each byte that fits no sequence gets its own replacement: a lone
      // E2 82 gives two.
      length = 1;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      const char* named = c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : nullptr;
      if (named) {
        out += named;
      } else {
        out += "\\u00";
        out += "0123456789abcdef"[c >> 4];
        out += "0123456789abcdef"[c & 15];
      }
    } else {
      // Copies a whole sequence unescaped, so other valid UTF-8 passes through unchanged.
      out.append(text.data(), length);
    }
    text.remove_prefix(length);
  }
  out += '"';
}

void write_contour_json(Output& output, std::string_view file, const std::string* layer,
                        const Contour& contour) {
  char digits[24];
  std::string line = "{\"id\":";
  append_json_string(line, contour.has_id ? contour.id : decimal(contour.ordinal, digits));
  line += ",\"points\":";
  line += decimal(contour.points, digits);
  bool failed = contour.fault != Fault::None;
  char text[real_text_max];
  line += ",\"hectares\":";
  if (failed) line += "null";
  else append_json_string(line, hectares_text(contour, text));
  line += ",\"error\":";
  if (failed) append_json_string(line, fault_text(contour.fault));
  else line += "null";
  line += ",\"file\":";
  append_json_string(line, file);
  line += ",\"layer\":";
  if (layer) append_json_string(line, *layer);
  else line += "null";
  line += ",\"line\":";
  line += failed ? decimal(contour.line, digits) : "null";
  line += "}\n";
  output.write(line);
}

void write_error(std::string_view text) {
  // The result is dropped: with standard error itself failing, there is nowhere left to report it.
  os_write_all(StdStream::Error, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
