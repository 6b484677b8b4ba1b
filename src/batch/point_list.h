// point_list.h - a point list: one point a line, contours separated by blank
// lines or by a change of the id field, each computed as the dialogue
// computes the same points typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contour.h"

class PointListReader {
 public:
  PointListReader(const ReadOptions& options, Sink& sink, CoordinateRange& range);

  // Every line of the file but comments, in order, without its line end;
  // too_long when it was cut at the line limit.
  void line(std::string_view text, uint64_t number, bool too_long = false);
  // The end of the file: the last contour, if any, is written.
  void finish();

 private:
  bool set_up(std::string_view first, uint64_t number);
  void point(std::string_view text, uint64_t number, bool too_long);
  void fail(const char* fault, uint64_t number);
  void end_contour();

  const ReadOptions& options_;
  Sink& sink_;
  CoordinateRange& range_;
  bool ready_ = false;   // separator and fields known
  bool broken_ = false;  // the file cannot be read as asked
  Separator separator_ = Separator::Blanks;
  long x_ = 0, y_ = 1, id_ = -1;
  size_t needed_ = 2;  // fields to cut out of a line
  std::vector<std::string_view> fields_;
  std::string scratch_;

  // The contour being read.
  bool open_ = false;
  std::string id_text_;
  uint64_t ordinal_ = 0;
  uint64_t points_ = 0;
  uint64_t first_line_ = 0;
  const char* fault_ = nullptr;
  uint64_t fault_line_ = 0;
  std::vector<double> xs_, ys_;
};
