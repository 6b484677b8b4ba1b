// The JSON Lines printer: JSON strings escaped and made valid UTF-8 byte by byte.
#include "printer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string json(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

TEST(Output, JsonStringsAreEscapedAndValidUtf8) {
  const struct {
    const char* name;
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain", "Lot 7", "\"Lot 7\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"named controls", "\t\r\n", "\"\\t\\r\\n\""},
      {"other controls", std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
      {"DEL and slash pass", "\x7f/", "\"\x7f/\""},
      {"two bytes", "\xC2\x80\xDF\xBF", "\"\xC2\x80\xDF\xBF\""},
      {"three bytes", "\xE0\xA0\x80\xEF\xBF\xBF", "\"\xE0\xA0\x80\xEF\xBF\xBF\""},
      {"four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\""},
      {"overlong two bytes", "\xC0\xAF\xC1\xBF", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"overlong three bytes", "\xE0\x9F\xBF", "\"\\ufffd\\ufffd\\ufffd\""},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"a surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"no lead byte of any length", "\xF5\x80\xFF", "\"\\ufffd\\ufffd\\ufffd\""},
      {"cut short at the end", "ab\xE2\x82", "\"ab\\ufffd\\ufffd\""},
      {"a lead byte before ASCII", "\xC3" "A", "\"\\ufffdA\""},
      {"a continuation byte alone", "\x80z", "\"\\ufffdz\""},
      {"the last valid before a bad one", "\xC3\xA4\xC3", "\"\xC3\xA4\\ufffd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(json(c.text), c.escaped) << c.name;
}

}  // namespace
