// file_reader.h - one file's lines in, its contours out: the byte-order
// mark, line ends and comments, and the kind of file told from its content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contour.h"
#include "point_list.h"
#include "wkt.h"

class FileReader {
 public:
  FileReader(const ReadOptions& options, Sink& sink);

  // Each line of the file in turn, without its LF; too_long when it was cut
  // at the line limit.
  void line(std::string_view text, bool too_long = false);
  // The end of the file.
  void finish();

  const CoordinateRange& range() const { return range_; }

 private:
  struct Pending {
    std::string text;
    uint64_t number;
    bool too_long;
    bool blank;
  };
  void decide();
  void pass(std::string_view text, uint64_t number, bool too_long);

  const ReadOptions& options_;
  Sink& sink_;
  CoordinateRange range_;
  uint64_t number_ = 0;
  // Until the kind is known: the lines so far, and the first two that are
  // neither blank nor comments.
  std::vector<Pending> pending_;
  std::vector<size_t> significant_;
  std::optional<PointListReader> points_;
  std::optional<WktReader> wkt_;
};
