// wkt.h - features of a CSV or TSV with a WKT geometry field, one a line:
// POLYGON and MULTIPOLYGON, their net area in hectares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contour.h"

// The net area of a geometry, in square metres, as the readers of WKT
// compute it: +0.0, then for each polygon the magnitude of its first ring's
// area added and each further ring's subtracted, each step stored to double
// with its checks. Each ring's closing point, which WKT repeats, is dropped
// before its area is computed.
struct WktArea {
  double square_metres = 0.0;
  uint64_t points = 0;          // turning points, closing points not counted
  const char* fault = nullptr;  // nullptr, or why there is no area
};
// xs and ys are room for a ring's points, kept from call to call.
WktArea wkt_area(std::string_view geometry, uint64_t max_points, CoordinateRange& range,
                 std::vector<double>& xs, std::vector<double>& ys);

// The index of the first field that holds a WKT geometry, in any case and
// spacing: a polygon or multipolygon, or a geometry of another type (POINT
// (1 2), LINESTRING EMPTY, ...), or -1.
long geometry_field(const std::vector<std::string_view>& fields);

class WktReader {
 public:
  WktReader(const ReadOptions& options, Sink& sink, CoordinateRange& range);

  // The layout, from the first line and the one after it (empty at the end
  // of the file): which is the geometry field, whether the first is a header.
  // Returns whether the first line is a header.
  bool set_up(std::string_view first, std::string_view second);
  // Every line after the header, but comments, without its line end.
  void line(std::string_view text, uint64_t number, bool too_long = false);

 private:
  const ReadOptions& options_;
  Sink& sink_;
  CoordinateRange& range_;
  bool broken_ = false;
  Separator separator_ = Separator::Comma;
  long geometry_ = 0, id_ = -1;
  uint64_t ordinal_ = 0;
  std::vector<std::string_view> fields_;
  std::string scratch_;
  std::vector<double> xs_, ys_;
};
