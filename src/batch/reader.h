// reader.h - what a reader of a kind of file is, and how the table of the
// kinds names it and tells it from a file's content.
//
// A reader only reads: it hands each contour's rings and points to a
// measure, and what it says of the file as a whole to the sink. Most kinds
// are read line by line: FileReader (file_reader.h) cuts a file into lines
// for them. A kind read as a whole (JSON) takes the stream itself.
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

struct ReaderKind;

struct ReadOptions {
  const ReaderKind* kind = nullptr;  // nullptr: told from the content
  Separator separator = Separator::Blanks;
  bool separator_forced = false;
  FieldChoice x_field{};   // none given: number 0 and no name
  FieldChoice y_field{};
  FieldChoice id_field{};
  int header = -1;         // -1: told from the content; 0: none; 1: one
  uint64_t max_points = 10000000;
  bool units_given = false;  // -u or -e: the file's own word on its units is not taken
  const char* units_name = "metres";  // -u or -e's units, in words
  std::vector<std::string> layers{};  // -l: the GeoPackage layers to read (none: all)

  bool has_id_field() const { return id_field.given(); }
};

// What a reader tells of a file (or of a layer of it) from its first lines
// or its metadata.
struct Layout {
  bool header = false;   // the first line is a header, not handed on
  bool degrees = false;  // the file says its coordinates are longitude and latitude
  const Crs* crs = nullptr;  // the file's own CRS, when its units are taken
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

struct ReaderKind {
  const char* name;  // as -f names it
  // A kind of lines: whether a file whose first two significant lines these
  // are is of this kind (nullptr for the kind of every file the others do
  // not claim), and its reader.
  bool (*claims)(std::string_view first, std::string_view second);
  std::unique_ptr<LineReader> (*make)(const ReadOptions& options, Sink& sink);
  // A kind read as a whole: whether a file that begins with these bytes is
  // of this kind, and the reading of it, whose coordinates are degrees
  // unless the options say otherwise. Returns 0, or the code of the read
  // that failed.
  bool (*claims_start)(std::string_view start);
  SysCode (*read)(Input& input, const ReadOptions& options, Measure& measure, Sink& sink);
  // A kind read from its file, told from its first bytes as above, which
  // also reads what lies beside it, and chooses the measure of each part of
  // it by what it says of its CRS: the path (nullptr for standard input),
  // and the input already open on it.
  SysCode (*read_file)(const char* path, Input& input, const ReadOptions& options,
                       const ChooseMeasure& choose, Sink& sink);
};
