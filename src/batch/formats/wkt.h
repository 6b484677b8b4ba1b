// wkt.h - features of a CSV or TSV with a WKT geometry field, one a line:
// the rings of POLYGON, MULTIPOLYGON and the polygons of a
// GEOMETRYCOLLECTION.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader.h"

// Reads one geometry, handing each ring of its polygons to the measure, the
// first of each polygon as its outer ring, with its closing point. Returns
// what it read (GeometryRead); the measure stops the reading when its area
// fails. A ring is closed and of 4 points at least, its closing one among
// them.
GeometryRead read_wkt(std::string_view geometry, uint64_t max_points, Measure& measure);

// The index of the first field that holds a WKT geometry, in any case and
// spacing: a polygon or multipolygon, or a geometry of another type (POINT
// (1 2), LINESTRING EMPTY, ...), or -1.
int64_t geometry_field(const std::vector<std::string_view>& fields);

// Whether a file whose first two significant lines these are is WKT: a field
// of the first, or of the second after a header, holds a geometry.
bool is_wkt_file(std::string_view first, std::string_view second);

class WktReader final : public LineReader {
 public:
  WktReader(const ReadOptions& options, Sink& sink);

  // Which is the geometry field, and whether the first line is a header.
  Layout set_up(std::string_view first, std::string_view second) override;
  void line(std::string_view text, uint64_t number, bool too_long) override;

 private:
  const ReadOptions& options_;
  Sink& sink_;
  bool broken_ = false;
  Separator separator_ = Separator::Comma;
  int64_t geometry_ = 0, id_ = -1;
  std::vector<std::string_view> fields_;
  std::string scratch_;
};

std::unique_ptr<LineReader> make_wkt_reader(const ReadOptions& options, Sink& sink);

// The format: a file of lines is WKT when is_wkt_file says so of its first
// two.
extern const Format wkt_format;
