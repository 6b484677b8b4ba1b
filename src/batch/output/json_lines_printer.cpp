// json_lines_printer.cpp - the result of each contour as a JSON object, a
// line each (JSON Lines).
#include "printer.h"

namespace {

class JsonLinesPrinter final : public Printer {
 public:
  explicit JsonLinesPrinter(Output& output) : output_(output) {}

  void from(const Where& where) override { where_ = where; }
  void contour(const Contour& contour) override;

 private:
  Output& output_;
  Where where_;
};

// The length of the valid UTF-8 sequence at the start of text, or 0.
size_t utf8_length(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length;
  uint32_t code;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
  else return 0;
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void JsonLinesPrinter::contour(const Contour& contour) {
  std::string_view file = where_.file;
  const std::string* layer = where_.layer;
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
  output_.write(line);
}

}  // namespace

std::unique_ptr<Printer> json_lines_printer(Output& output) {
  return std::make_unique<JsonLinesPrinter>(output);
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    unsigned char c = static_cast<unsigned char>(text.front());
    size_t length = utf8_length(text);
    if (length == 0) {
      out += "\\ufffd";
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
      out.append(text.data(), length);
    }
    text.remove_prefix(length);
  }
  out += '"';
}

