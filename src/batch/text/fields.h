// fields.h - a line of a coordinate file cut into its fields, and a field
// read as a coordinate.
//
// Pure functions over bytes: no state, no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fault.h"

enum class Separator : char { Tab = '\t', Semicolon = ';', Comma = ',', Blanks = ' ' };

// Blanks: space and tab.
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
std::string_view trim_blanks(std::string_view text);
// Whether the text is blanks only, or empty.
inline bool is_blank_line(std::string_view text) {
  for (char c : text)
    if (!is_blank(c)) return false;
  return true;
}

// The separator a line is written with: the first of tab, semicolon and comma
// that it holds outside quotes and parentheses, or else runs of blanks.
Separator detect_separator(std::string_view line);

// The fields of a line. With a separator of one character, a field may be
// quoted as CSV quotes it ("a ""b""" is a "b"), and a separator inside
// parentheses belongs to the field, as in an unquoted WKT geometry. With
// Blanks, fields are the runs of bytes that are not blanks. Each field is
// trimmed of blanks. A quoted field that holds a doubled quote is unquoted
// into scratch, which the views may point into until the next call. Only the
// first limit fields are cut out; the rest of the line is left alone.
void split_fields(std::string_view line, Separator separator, std::vector<std::string_view>& fields,
                  std::string& scratch, size_t limit = SIZE_MAX);

// A field read as a coordinate: its whole text by the real syntax, in the
// extended type, rounded to double with the store's checks. With
// decimal_comma, a comma in it is its decimal point.
struct Coordinate {
  double value;
  Fault fault;  // Fault::None, or what was wrong with it
};
Coordinate read_coordinate(std::string_view field, bool decimal_comma);

// Whether the text holds a letter, A to Z in either case.
bool has_letter(std::string_view text);

// Whether the two texts are the same but for the case of A to Z.
bool same_in_any_case(std::string_view a, std::string_view b);

// A field chosen on the command line: a number from 1, or a header's name.
struct FieldChoice {
  std::string name;     // empty when chosen by number
  uint32_t number = 0;  // from 1; 0 when chosen by name or not chosen

  bool given() const { return number != 0 || !name.empty(); }
};
// A name chosen among the names of a header, a table or a file: the one that
// is the same, else the only one that is the same in any case of A to Z.
struct NameMatch {
  int64_t index = -1;  // from 0; -1 when none is, or several are in any case
  std::vector<std::string_view> several;  // those several, when no one is the same
};
NameMatch match_name(std::string_view name, const std::vector<std::string_view>& names);

// Why a name given with an option chooses none of the names, kind the word
// for one of them ("field") and where the place they are in (" in the
// header", or empty): "no field named 'x' in the header (the fields: 'a',
// 'b')", or "-i 'id' matches more than one field in the header: 'ID', 'Id'".
std::string no_match(char option, std::string_view name, const NameMatch& match,
                     const std::vector<std::string_view>& names, std::string_view kind,
                     std::string_view where);

// Why a choice that field_index finds none of the names for (a name, or a
// number past the last) chooses none: no_match's words for a name, "no
// field 4 in x.dbf (the fields: 'a', 'b')" for a number.
std::string not_chosen(const FieldChoice& choice, const std::vector<std::string_view>& names,
                       char option, std::string_view kind, std::string_view where);

// The names that are there, for the end of a message: " (the fields: 'a',
// 'b')", or " (there are no fields)".
std::string those_there(const std::vector<std::string_view>& names, std::string_view kind);

// Names for a message, each in quotes and after a comma: at most 20, then
// "and N more"; a name longer than 64 bytes cut there, "..." after it.
std::string quoted_names(const std::vector<std::string_view>& names);

// The field's index from 0 among the header's fields by match_name, or -1
// when no field has that name or several do in any case (names compare
// after trimming and unquoting).
int64_t field_index(const FieldChoice& choice, const std::vector<std::string_view>& header);
