// The DBF encodings to UTF-8: every byte of the range where Windows-1252
// and ISO-8859-1 differ, and the names that choose them.
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string utf8(std::string_view text, Encoding encoding) {
  std::string out;
  append_utf8(text, encoding, out);
  return out;
}

std::string high_bytes() {
  std::string bytes;
  for (int b = 0x80; b < 0xA0; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(TextEncoding, EveryByteFrom0x80To0x9F) {
  // Windows-1252's characters, its five undefined bytes kept as the C1
  // controls; ISO-8859-1's C1 controls.
  EXPECT_EQ(utf8(high_bytes(), Encoding::Windows1252),
            "\xE2\x82\xAC\xC2\x81\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80"
            "\xA1\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92\xC2\x8D\xC5\xBD\xC2\x8F\xC2\x90"
            "\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94"
            "\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC2\x9D\xC5\xBE\xC5\xB8");
  std::string c1;
  for (int b = 0x80; b < 0xA0; ++b) c1 += std::string("\xC2") + static_cast<char>(b);
  EXPECT_EQ(utf8(high_bytes(), Encoding::Latin1), c1);
  EXPECT_EQ(utf8("A\xE9\xFF", Encoding::Latin1), "A\xC3\xA9\xC3\xBF");
  EXPECT_EQ(utf8("A\xE9\xFF", Encoding::Windows1252), "A\xC3\xA9\xC3\xBF");
  EXPECT_EQ(utf8("\x80\xE9", Encoding::Utf8), "\x80\xE9");
  EXPECT_EQ(utf8("\x80\xE9", Encoding::Other), "\x80\xE9");
}

TEST(TextEncoding, Names) {
  const struct {
    const char* name;
    Encoding encoding;
  } cases[] = {
      {"", Encoding::Latin1},          {"UTF-8", Encoding::Utf8},
      {" utf8\r\n", Encoding::Utf8},   {"65001", Encoding::Utf8},
      {"ISO-8859-1", Encoding::Latin1}, {"88591", Encoding::Latin1},
      {"LDID/87", Encoding::Latin1},   {"1252", Encoding::Windows1252},
      {"CP1252", Encoding::Windows1252}, {"ANSI 1252", Encoding::Windows1252},
      {"LDID/3", Encoding::Windows1252}, {"LDID/89", Encoding::Windows1252},
      {"KOI8-R", Encoding::Other},     {"LDID/38", Encoding::Other},
      {"12520", Encoding::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(encoding_named(c.name), c.encoding) << c.name;
}

}  // namespace
