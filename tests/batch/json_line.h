// json_line.h - a strict reader of one JSON object of scalar values, as each
// line of contour-areas --json must be (RFC 8259): string keys, and values
// that are strings, numbers, true, false or null; nothing after the object.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <cstring>

// Checks that a line is exactly one flat JSON object and gives back its values by key. One index
// moves forward through the text, shared by small lambdas that each consume a piece and return
// false when it doesn't fit. The main loop at the end calls them for key, colon, value and comma,
// and a failure there ends the parse with nothing. Numbers stay as text, so callers can compare
// the digits exactly as written.
struct JsonValue {
  enum Kind { String, Number, Literal } kind;
  std::string text;  // a string's decoded bytes, a number's or literal's text
};
using JsonObject = std::map<std::string, JsonValue>;

// The object, or nothing when the text is not exactly one such object.
inline std::optional<JsonObject> parse_json_object(std::string_view text) {
  size_t i = 0;
  auto blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  // Appends a code point below 0x10000 as one to three bytes: 0xE9 gives 0xC3 (0xC0 | 3), then
  // 0xA9 (0x80 | 0x29).
  auto utf8 = [](std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  };
  auto hex4 = [&](unsigned& code) {
    if (i + 4 > text.size()) return false;
    code = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i++];
      // 16 can't be a hex digit's value, so it marks any other character. "00e9" builds up 0, 0,
      // 14, then 14 * 16 + 9 = 233.
      unsigned digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                     : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 16;
      if (digit == 16) return false;
      code = code * 16 + digit;
    }
    return true;
  };
  // A string from its opening quote; raw bytes must be valid UTF-8.
  auto string = [&](std::string& out) {
    if (i >= text.size() || text[i] != '"') return false;
    ++i;
    while (i < text.size() && text[i] != '"') {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++i >= text.size()) return false;
        char e = text[i++];
        const char* simple = "\"\\/bfnrt";
        const char* decoded = "\"\\/\b\f\n\r\t";
        // strchr also finds the terminating NUL, so a NUL after the backslash must be kept from
        // it. The two tables run in parallel: 'n' is at index 5 in both.
        const char* found = e ? strchr(simple, e) : nullptr;
        if (found) {
          out += decoded[found - simple];
          continue;
        }
        unsigned code;
        // Surrogate escapes are refused, even in pairs, so a code passed to utf8 never needs four
        // bytes.
        if (e != 'u' || !hex4(code) || (code >= 0xD800 && code <= 0xDFFF)) return false;
        utf8(out, code);
        continue;
      }
      size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
      // The length is checked against the text first, so the loop below can't read past its end.
      if (length == 0 || i + length > text.size()) return false;
      for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
      out.append(text.substr(i, length));
      i += length;
    }
    if (i >= text.size()) return false;
    ++i;
    return true;
  };
  auto digits = [&] {
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  auto number = [&](std::string& out) {
    size_t start = i;
    if (i < text.size() && text[i] == '-') ++i;
    // A leading zero stands alone: of "01" only "0" is taken, and the main loop then fails on the
    // "1", which is neither a comma nor a brace.
    if (i < text.size() && text[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (!digits()) return false;
    }
    out.assign(text.substr(start, i - start));
    return true;
  };
  JsonObject object;
  blanks();
  if (i >= text.size() || text[i++] != '{') return std::nullopt;
  blanks();
  bool first = true;
  // At the end of the text the body is still entered and its checks fail, so a missing brace gives
  // nothing. After a comma a key must follow, which rules out a trailing comma.
  while (!(i < text.size() && text[i] == '}')) {
    if (!first) {
      if (i >= text.size() || text[i++] != ',') return std::nullopt;
      blanks();
    }
    first = false;
    std::string key;
    if (!string(key)) return std::nullopt;
    blanks();
    if (i >= text.size() || text[i++] != ':') return std::nullopt;
    blanks();
    JsonValue value{JsonValue::String, {}};
    if (i < text.size() && text[i] == '"') {
      if (!string(value.text)) return std::nullopt;
    } else if (number(value.text)) {
      value.kind = JsonValue::Number;
    } else {
      value.kind = JsonValue::Literal;
      for (std::string_view literal : {"null", "true", "false"})
        if (text.substr(i, literal.size()) == literal) value.text = literal;
      if (value.text.empty()) return std::nullopt;
      i += value.text.size();
    }
    if (!object.emplace(key, value).second) return std::nullopt;  // a key twice
    blanks();
  }
  ++i;
  blanks();
  if (i != text.size()) return std::nullopt;
  return object;
}
