// wkt_area.h - one WKT geometry through the reader and the planar measure,
// for the tests and the fuzzers: its net area in square metres, its turning
// points and its fault.
#pragma once

#include <cstdint>
#include <string_view>

#include "planar_measure.h"
#include "wkt.h"

struct WktArea {
  double square_metres = 0.0;
  uint64_t points = 0;
  const char* fault = nullptr;  // nullptr, or why there is no area
};

inline WktArea wkt_area(std::string_view geometry, uint64_t max_points, CoordinateRange& range) {
  struct Result final : Sink {
    Contour last{};
    void contour(const Contour& c) override { last = c; }
    void file_fault(std::string_view) override {}
    void note(std::string_view) override {}
  } result;
  PlanarMeasure measure(result, Units::Metres);
  measure.begin(false, {}, 1);
  GeometryRead read = read_wkt(geometry, max_points, measure);
  measure.end(read.points, read.fault, 1);
  range = measure.range();
  WktArea area;
  area.points = result.last.points;
  if (result.last.fault == Fault::None) area.square_metres = result.last.area;
  else area.fault = fault_text(result.last.fault);
  return area;
}
