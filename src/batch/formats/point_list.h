// point_list.h - a point list: one point a line, contours separated by blank
// lines or by a change of the id field, each one ring of its points as given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader.h"

class PointListReader final : public LineReader {
 public:
  PointListReader(const ReadOptions& options, Sink& sink);

  Layout set_up(std::string_view first, std::string_view second) override;
  void line(std::string_view text, uint64_t number, bool too_long) override;
  void finish() override;
#ifndef CONTOUR_AREA_NO_THREADS
  bool ends_contour(std::string_view text, bool too_long) override;
  bool begins_contour(std::string_view previous, bool previous_too_long, std::string_view text,
                      bool too_long) override;
#endif

 private:
  bool is_header() const;
  bool choose_fields(bool header, bool& degrees);
  void point(std::string_view text, uint64_t number, bool too_long);
  void end_contour();
#ifndef CONTOUR_AREA_NO_THREADS
  std::string_view id_field(std::string_view text);
#endif

  const ReadOptions& options_;
  Sink& sink_;
  bool broken_ = false;  // the file cannot be read as asked
  Separator separator_ = Separator::Blanks;
  int64_t x_ = 0, y_ = 1, id_ = -1;
  size_t needed_ = 2;  // fields to cut out of a line
  std::vector<std::string_view> fields_;
  std::string scratch_;

  // The contour being read.
  bool open_ = false;
  std::string id_text_;
  uint64_t points_ = 0;
  Fault fault_ = Fault::None;
  uint64_t fault_line_ = 0;
};

std::unique_ptr<LineReader> make_point_list_reader(const ReadOptions& options, Sink& sink);

// The format of every file of lines that no other claims.
extern const Format point_list_format;

// The X and Y fields a header names, by index from 0: x and y, easting and
// northing (or east and north, e and n), longitude and latitude (or lon, lng,
// long and lat), in any case; -1 and -1 when it names no such pair.
struct NamedFields {
  int64_t x = -1, y = -1;
};
NamedFields named_coordinate_fields(const std::vector<std::string_view>& header);
