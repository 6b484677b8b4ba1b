// fields.cpp - cutting a line into fields, and reading a field as a
// coordinate by the calculator's own number syntax.
#include "fields.h"

#include <cstring>

#include "ascii.h"
#include "failure.h"
#include "read_number.h"
#include "store_double.h"

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

Separator detect_separator(std::string_view line) {
  bool tab = false, semicolon = false, comma = false, quoted = false;
  int depth = 0;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (depth == 0) {
      tab |= c == '\t';
      semicolon |= c == ';';
      comma |= c == ',';
    }
  }
  return tab ? Separator::Tab : semicolon ? Separator::Semicolon
       : comma ? Separator::Comma : Separator::Blanks;
}

namespace {

// The first byte from p on, before end, that is a space or below it: eight
// bytes at a time, a word's bytes below 0x21 found by the borrow of a
// subtraction (the lowest one so found is exact; its borrow may only mark
// bytes after it).
const char* find_space_or_below(const char* p, const char* end) {
  constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  while (end - p >= 8) {
    uint64_t word;
    memcpy(&word, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);  // the first byte lowest
#endif
    uint64_t low = (word - 0x21 * ones) & ~word & highs;
    if (low != 0) return p + __builtin_ctzll(low) / 8;
    p += 8;
  }
  while (p < end && static_cast<unsigned char>(*p) > ' ') ++p;
  return p;
}

void split_blanks(std::string_view line, std::vector<std::string_view>& fields, size_t limit) {
  const char* p = line.data();
  const char* end = p + line.size();
  while (fields.size() < limit) {
    while (p < end && is_blank(*p)) ++p;
    if (p == end) return;
    const char* start = p;
    // Both blanks lie at or below the space; other bytes there belong to
    // the field.
    do p = find_space_or_below(p, end);
    while (p < end && !is_blank(*p) && ++p < end);
    fields.emplace_back(start, static_cast<size_t>(p - start));
  }
}

// A quoted field from line[i], the quote, on: its text without the quotes
// (unquoted into scratch when it holds a doubled quote); i ends after the
// closing quote. A field whose closing quote is missing runs to the end.
std::string_view quoted_field(std::string_view line, size_t& i, std::string& scratch) {
  size_t start = ++i;
  for (;;) {
    const void* quote = memchr(line.data() + i, '"', line.size() - i);
    if (!quote) {
      i = line.size();
      return line.substr(start);
    }
    i = static_cast<size_t>(static_cast<const char*>(quote) - line.data());
    if (i + 1 < line.size() && line[i + 1] == '"') break;  // an escaped quote
    return line.substr(start, i++ - start);
  }
  size_t begin = scratch.size();
  for (i = start; i < line.size(); ++i) {
    if (line[i] == '"') {
      if (i + 1 < line.size() && line[i + 1] == '"') ++i;
      else {
        ++i;
        break;
      }
    }
    scratch.push_back(line[i]);
  }
  return std::string_view(scratch).substr(begin);
}

}  // namespace

void split_fields(std::string_view line, Separator separator, std::vector<std::string_view>& fields,
                  std::string& scratch, size_t limit) {
  fields.clear();
  if (separator == Separator::Blanks) return split_blanks(line, fields, limit);
  const char mark = static_cast<char>(separator);
  scratch.clear();
  scratch.reserve(line.size());  // never moves while its views are handed out
  size_t i = 0;
  while (fields.size() < limit) {
    while (i < line.size() && is_blank(line[i]) && line[i] != mark) ++i;
    std::string_view field;
    if (i < line.size() && line[i] == '"') {
      field = quoted_field(line, i, scratch);
      while (i < line.size() && line[i] != mark) ++i;  // anything after it is dropped
    } else {
      size_t start = i;
      int depth = 0;
      for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == mark && depth == 0) break;
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
      }
      field = trim_blanks(line.substr(start, i - start));
    }
    fields.push_back(field);
    if (i == line.size()) return;
    ++i;  // the separator
  }
}

namespace {

// The field read again with its commas as points; mostly it has none. Kept
// out of line, so that the copy costs nothing where it is not made.
[[gnu::noinline]] RealRead parse_with_decimal_comma(std::string_view field, RealRead read) {
  if (memchr(field.data(), ',', field.size()) == nullptr) return read;
  std::string copy(field);
  for (char& c : copy)
    if (c == ',') c = '.';
  return parse_real(copy.data(), copy.size());
}

}  // namespace

Coordinate read_coordinate(std::string_view field, bool decimal_comma) {
  double value;
  CommonForm form = common_form(field.data(), field.size());
  if (form.found && common_form_double(form, value)) return {value, Fault::None};
  // A comma is never part of a number of the syntax: a field that reads
  // without one needs no second look.
  RealRead read = parse_real(field.data(), field.size(), form);
  if (read.status == ReadStatus::Invalid && decimal_comma)
    read = parse_with_decimal_comma(field, read);
  if (read.status == ReadStatus::Invalid) return {0.0, Fault::InvalidNumericInput};
  if (read.status == ReadStatus::Overflow) return {0.0, Fault::FloatingPointOverflow};
  try {
    return {store_double_inline(read.value), Fault::None};
  } catch (const Exception& failure) {
    return {0.0, fault_of(failure)};
  }
}

bool has_letter(std::string_view text) {
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

int64_t field_index(const FieldChoice& choice, const std::vector<std::string_view>& header) {
  if (choice.name.empty()) return static_cast<int64_t>(choice.number) - 1;
  return match_name(choice.name, header).index;
}

NameMatch match_name(std::string_view name, const std::vector<std::string_view>& names) {
  NameMatch match;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      match.index = static_cast<int64_t>(i);
      match.several.clear();
      return match;
    }
    if (same_in_any_case(names[i], name)) {
      if (match.several.empty()) match.index = static_cast<int64_t>(i);
      match.several.push_back(names[i]);
    }
  }
  if (match.several.size() != 1) match.index = -1;
  if (match.several.size() == 1) match.several.clear();
  return match;
}

std::string quoted_names(const std::vector<std::string_view>& names) {
  constexpr size_t shown = 20, longest = 64;
  std::string list;
  for (size_t i = 0; i < names.size() && i < shown; ++i) {
    std::string_view name = names[i];
    bool cut = name.size() > longest;
    if (cut) {
      // Cut where a character of UTF-8 begins, not within one.
      size_t end = longest;
      while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
      name = name.substr(0, end);
    }
    if (i > 0) list += ", ";
    list += "'";
    list += name;
    list += cut ? "...'" : "'";
  }
  if (names.size() > shown) list += " and " + std::to_string(names.size() - shown) + " more";
  return list;
}

std::string no_match(char option, std::string_view name, const NameMatch& match,
                     const std::vector<std::string_view>& names, std::string_view kind,
                     std::string_view where) {
  std::string text;
  if (!match.several.empty()) {
    text = std::string("-") + option + " '" + std::string(name) + "' matches more than one " +
           std::string(kind) + std::string(where) + ": " + quoted_names(match.several);
  } else {
    text = "no " + std::string(kind) + " named '" + std::string(name) + "'" + std::string(where) +
           those_there(names, kind);
  }
  return text;
}

std::string not_chosen(const FieldChoice& choice, const std::vector<std::string_view>& names,
                       char option, std::string_view kind, std::string_view where) {
  if (!choice.name.empty())
    return no_match(option, choice.name, match_name(choice.name, names), names, kind, where);
  return "no " + std::string(kind) + " " + std::to_string(choice.number) + std::string(where) +
         those_there(names, kind);
}

std::string those_there(const std::vector<std::string_view>& names, std::string_view kind) {
  if (names.empty()) return " (there are no " + std::string(kind) + "s)";
  return " (the " + std::string(kind) + "s: " + quoted_names(names) + ")";
}

bool same_in_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}
