// file_run.h - what the fuzzers of contour-areas's readers share: options
// drawn from the input's first bytes, the rest cut into lines and fed to a
// FileReader, every contour recorded, and the invariants every kind of file
// keeps.
//
// Input layout: four option bytes, each read as its distance from '0' (so
// that a seed written as text starts with "0000" for the defaults), then the
// file itself.
//   byte 0, modulo 5: the separator told from the file, or forced to tab,
//           semicolon, comma, blanks
//   byte 1, modulo 3: the header told from the file, none, or one; divided
//           by 3, modulo 3: X and Y in fields 1 and 2, in 2 and 3, or in the
//           fields named "x" and "y"
//   byte 2, modulo 4: no id field, field 3, field 1, or the field named "id";
//           divided by 4, modulo 2: metres, or degrees on WGS84
//   byte 3, modulo 4: bit 0 a small --max-points (1 to 8), bit 1 a small
//           line limit (16 to 136 bytes); the quotient picks the values
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "file_reader.h"

// Option byte i, as its distance from '0' (0 beyond the input).
unsigned option(const uint8_t* data, size_t size, size_t i);

struct FuzzFile {
  ReadOptions options;
  size_t line_limit = 0;  // 0: none; a longer line is handed on as too long
  bool degrees = false;   // measured on the ellipsoid, not in the plane
  std::string_view text;
};
FuzzFile draw_file(const uint8_t* data, size_t size);

// A line as the reader is handed it, and whether it is significant: neither
// blank nor a comment once the byte-order mark and CR are dropped, or too
// long.
struct Line {
  std::string_view text;
  bool too_long;
  bool significant;
};
std::vector<Line> cut_lines(const FuzzFile& file);

// What the sink received: one entry per contour or file fault, in order.
struct Entry {
  bool file_fault = false;
  uint64_t ordinal = 0;
  uint64_t points = 0;
  std::string fault;  // empty when there is none
  uint64_t fault_line = 0;
  bool has_id = false;
  std::string id;
  uint64_t significand = 0;  // the hectares' bits, when there is no fault
  uint16_t sign_exponent = 0;
  bool nan = false;
  bool negative = false;  // below zero, or minus zero
  uint64_t lines_fed = 0;   // lines handed to the reader when it came
};

struct Run {
  std::vector<Line> lines;
  std::vector<Entry> entries;
  std::vector<std::string> notes;  // what the sink was told of the file
  size_t significant = 0;  // how many lines are significant
  SysCode code = 0;        // read_input: what FileReader::read returned
};
Run read_file(const FuzzFile& file, const Format* format);  // nullptr: told

// The file read as contour-areas reads one, by FileReader::read over an
// Input: reads of at most read_size bytes each into blocks of block_size
// (0 and 0: the whole file in one read, into the program's own block); with
// a fail_code, the read fails with it once fail_at bytes are served. In
// degrees as file.degrees says when the options' units are given, or else
// as the file's layout says. The entries' lines_fed are 0.
Run read_input(const FuzzFile& file, const Format* format, size_t block_size = 0,
               size_t read_size = 0, size_t fail_at = 0, SysCode fail_code = 0);

// Aborts with the message when the condition is false.
void require(bool condition, const char* what);

// The invariants of any file: at most one file fault, alone, and only for a
// field chosen by name; contours numbered 1, 2, ... in order; a fault one of
// the reasons, in a significant line already read, "Line too long" exactly
// for such a line; without one, an area that is no NaN (an infinite
// coordinate may make it infinite) and no more points than the limit.
void check_common(const FuzzFile& file, const Run& run, const std::vector<std::string>& reasons);

// Whether two entries are the same, area bits and all; whether two runs
// gave the same entries.
bool same_entry(const Entry& x, const Entry& y);
bool same_entries(const Run& a, const Run& b);
// Whether the run is the one fault of a file of a kind not read
// (unread_kinds.h), as a file told from its content may be.
bool is_not_read(const Run& run);

// Whether the text holds the word in any case (word in capitals).
bool contains_word(std::string_view text, std::string_view word);

// Whether the text holds the name of a WKT geometry type, in any case: a
// file that holds none is never told WKT.
bool names_a_geometry(std::string_view text);
