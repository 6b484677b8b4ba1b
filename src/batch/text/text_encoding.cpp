// text_encoding.cpp - ISO-8859-1 and Windows-1252 to UTF-8: each byte is one
// code point; Windows-1252 differs only in 0x80 to 0x9F, where the five
// bytes it leaves undefined stay the C1 controls, as ISO-8859-1 has them.
#include "text_encoding.h"

#include <algorithm>
#include <cstdint>

#include "fields.h"

namespace {

const char16_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

Encoding encoding_named(std::string_view code_page) {
  std::string_view name = code_page;
  name.remove_prefix(std::min(name.size(), name.find_first_not_of(" \t\r\n")));
  name = name.substr(0, name.find_last_not_of(" \t\r\n") + 1);
  static const struct {
    const char* name;
    Encoding encoding;
  } names[] = {
      {"UTF-8", Encoding::Utf8},         {"UTF8", Encoding::Utf8},
      {"65001", Encoding::Utf8},         {"ISO-8859-1", Encoding::Latin1},
      {"ISO8859-1", Encoding::Latin1},   {"ISO88591", Encoding::Latin1},
      {"ISO_8859-1", Encoding::Latin1},  {"8859-1", Encoding::Latin1},
      {"88591", Encoding::Latin1},       {"28591", Encoding::Latin1},
      {"LATIN1", Encoding::Latin1},      {"LDID/87", Encoding::Latin1},
      {"1252", Encoding::Windows1252},   {"CP1252", Encoding::Windows1252},
      {"WINDOWS-1252", Encoding::Windows1252}, {"ANSI 1252", Encoding::Windows1252},
      {"LDID/3", Encoding::Windows1252}, {"LDID/88", Encoding::Windows1252},
      {"LDID/89", Encoding::Windows1252},
  };
  if (name.empty()) return Encoding::Latin1;
  for (const auto& n : names)
    if (same_in_any_case(name, n.name)) return n.encoding;
  return Encoding::Other;
}

void append_utf8(std::string_view text, Encoding encoding, std::string& out) {
  if (encoding == Encoding::Utf8 || encoding == Encoding::Other) {
    out += text;
    return;
  }
  for (char c : text) {
    uint8_t byte = static_cast<uint8_t>(c);
    char32_t code = byte;
    if (encoding == Encoding::Windows1252 && byte >= 0x80 && byte < 0xA0)
      code = windows_1252_high[byte - 0x80];
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
}
