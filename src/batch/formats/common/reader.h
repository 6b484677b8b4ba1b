// reader.h - what a format of file is to contour-areas: its name, how it is
// told from a file's first bytes, and how it is opened; and what a reader
// of a format is given and tells.
//
// A reader only reads: it hands each contour's rings and points to a
// measure, the one chosen for what it tells of the file's units (its
// Layout, through ChooseMeasure), and what it says of the file as a whole
// to the sink. A format of whole files reads the file itself, and what
// lies beside it. A format of lines is opened on the file's lines:
// FileReader (file_reader.h) cuts the file into lines for its reader, and
// into pieces for the threads. The table of the formats is formats.h's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contour.h"
#include "crs.h"
#include "fields.h"
#include "input.h"
#include "measure.h"

struct Format;

struct ReadOptions {
  const Format* format = nullptr;  // nullptr: told from the content
  Separator separator = Separator::Blanks;
  bool separator_forced = false;
  FieldChoice x_field{};   // none given: number 0 and no name
  FieldChoice y_field{};
  FieldChoice id_field{};
  int header = -1;         // -1: told from the content; 0: none; 1: one
  uint64_t max_points = 10000000;
  bool units_given = false;  // -u or -e: the file's own word on its units is not taken
  const char* units_name = "metres";  // -u or -e's units, in words
  std::vector<std::string_view> layers{};  // -l: the GeoPackage layers to read (none: all), as argv holds them

  bool has_id_field() const { return id_field.given(); }
};

// What a reader tells of a file (or of a layer of it) from its first lines
// or its metadata.
struct Layout {
  bool header = false;   // the first line is a header, not handed on
  bool degrees = false;  // the file says its coordinates are longitude and latitude
  const Crs* crs = nullptr;  // the file's own CRS, when its units are taken
  // The warning, once a file, of a contour none of whose rings of
  // Role::Winding is wound as an outer ring should be; nullptr: none.
  std::string (*wound_backwards)(uint64_t ordinal) = nullptr;
};

// The measure for a file or layer, once its layout tells its coordinates'
// units; it must outlive the reading of that file or layer.
using ChooseMeasure = std::function<Measure&(const Layout& layout)>;

// A reader of a kind of file whose records are lines. It is set up first,
// then given the measure, then the lines.
class LineReader {
 public:
  virtual ~LineReader() = default;
  // The layout, from the first two lines that are neither blank nor
  // comments (empty when there is none, or when one was too long to keep).
  virtual Layout set_up(std::string_view first, std::string_view second) = 0;
  // The measure that takes every contour from here on.
  void measure_with(Measure& measure) { measure_ = &measure; }
  // Every other line but comments, in order, without its line end; too_long
  // when it was cut at the line limit.
  virtual void line(std::string_view text, uint64_t number, bool too_long) = 0;
  // The end of the file.
  virtual void finish() {}
#ifndef CONTOUR_AREA_NO_THREADS
  // Once it is set up, where the lines may be cut for a reader of its kind
  // to read on from there: whether no contour is open after a line,
  // whatever follows; and whether one begins at a line after the previous.
  // As line, too long lines are cut. Every line, for the kinds of one
  // contour a line.
  virtual bool ends_contour(std::string_view /*text*/, bool /*too_long*/) { return true; }
  virtual bool begins_contour(std::string_view previous, bool previous_too_long,
                              std::string_view /*text*/, bool /*too_long*/) {
    return ends_contour(previous, previous_too_long);
  }
#endif

 protected:
  Measure* measure_ = nullptr;
};

// What reading one geometry gave: the turning points read (closing points
// not counted) and the fault found, if any (a fault of the area is the
// measure's). After a fault the points are those read whole before it: the
// rings read, less their closing points, and the points of the ring at
// fault before the one at fault (all of them, for a ring too short or not
// closed). A fault told from the counts or the type alone, before any point
// is read, comes with none.
struct GeometryRead {
  uint64_t points = 0;
  Fault fault = Fault::None;
};

// What a format's identify says of a file's first bytes.
enum class Identified : uint8_t { No, Yes, More };  // More: ask again with more of them

// A format whose files all begin with these bytes: Yes when the start
// does, More while it is shorter and so far the same.
inline Identified identified_by(std::string_view start, std::string_view magic) {
  if (start.size() < magic.size())
    return magic.substr(0, start.size()) == start ? Identified::More : Identified::No;
  return start.substr(0, magic.size()) == magic ? Identified::Yes : Identified::No;
}

struct Format {
  const char* name;  // as -f names it
  // What it is, and what a contour of it is, for --help: lines of at most
  // 63 characters.
  const char* help;
  // A format of whole files: the most of the file's first bytes identify
  // needs (it is asked again, with more, while it answers More and the
  // file has more), and whether a file that begins so, of this name (""
  // for standard input), is of this format.
  size_t identify_size;
  Identified (*identify)(std::string_view start, std::string_view file_name);
  // A format of lines: whether a file whose first two lines that are
  // neither blank nor comments are these is of this format; nullptr: every
  // file of lines the others do not claim.
  bool (*claims)(std::string_view first, std::string_view second);
  // A format of whole files: reads the file at path (nullptr for standard
  // input) from the input open on it, to its end, and chooses the measure
  // of each part of it (the file, or each layer) by its layout. Returns 0,
  // or the code of the read that failed.
  SysCode (*open)(const char* path, Input& input, const ReadOptions& options,
                  const ChooseMeasure& choose, Sink& sink);
  // A format of lines: the reader of its lines.
  std::unique_ptr<LineReader> (*open_lines)(const ReadOptions& options, Sink& sink);
};
