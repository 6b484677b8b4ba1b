// geojson_rings.h - a GeoJSON feature's coordinates: nested arrays of
// numbers read into positions and rings, kept until the feature ends and
// then handed to the measure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "json_stream.h"
#include "measure.h"

// Coordinates nest at most this deep (a MultiPolygon's numbers lie at 4).
constexpr int max_coordinate_depth = 5;

// What a geometry object has given so far: its rings begin at the marks in
// the feature's rings, and its first fault (the one of the earliest line).
struct Geometry {
  size_t points_mark = 0, rings_mark = 0;
  uint64_t counted_mark = 0;
  uint64_t line = 0;
  bool polygons = false;       // it is a polygon, or a collection holding one
  bool coordinates = false;    // it has a coordinates member
  bool members = false;        // it has a geometries member
  int leaf = 0;                // the depth of its positions, once one is read
  uint64_t coordinates_line = 0;
  // The first empty array at each depth that closed before the depth of
  // the positions was known (0: none).
  std::array<uint64_t, max_coordinate_depth + 1> empty_line{};
  Fault fault = Fault::None;
  uint64_t fault_line = 0;

  void note(Fault f, uint64_t at) {
    if (fault == Fault::None || at < fault_line) {
      fault = f;
      fault_line = at;
    }
  }
};

// The positions of a feature's polygons, ring by ring, and the coordinates
// member being read into them. Coordinates are read by the shape of their
// arrays: the positions lie at one depth, the rings one above; the
// geometry's type then says which depth it needs. Once a geometry has a
// fault, nothing more of it is kept.
class FeatureRings {
 public:
  // The measure only tells which points it cannot take.
  FeatureRings(uint64_t max_points, const Measure& measure)
      : max_points_(max_points), measure_(measure) {}

  void clear();
  // The turning points kept: each ring's closing position not counted.
  uint64_t points() const { return counted_; }
  // Each ring kept, in order, to the measure.
  void measure(Measure& measure) const;

  // A geometry object begins, at that line.
  void begin_geometry(Geometry& geometry, uint64_t line);
  // A Polygon's (leaf 3) or MultiPolygon's (4) object ends: its positions
  // must have lain at that depth.
  void end_polygons(Geometry& geometry, int leaf);
  // A geometry that is no polygon ends: what it kept goes, and its faults.
  void drop(Geometry& geometry);

  // The geometry's coordinates member, an array, at that line; then its
  // events, each at its line: an array opens or closes (true when it was
  // the coordinates member itself), a number, any other value.
  void begin_coordinates(Geometry& geometry, uint64_t line);
  void open(Geometry& geometry, uint64_t line);
  bool close(Geometry& geometry, uint64_t line);
  void number(Geometry& geometry, std::string_view text, uint64_t line);
  void wrong_value(Geometry& geometry, uint64_t line);

  // The coordinates member whose key the parser has just read, read ahead
  // of it in the bytes already read when the whole value lies there and is
  // plain JSON (arrays of numbers, blanks): the same events at the same
  // lines; the parser then meets a stand-in value in its place. False, with
  // nothing read, for anything else.
  bool read_ahead(Geometry& geometry, JsonStream& stream);

 private:
  struct Ring {
    size_t end;  // one past its last position
    Role role;
  };
  void position(Geometry& geometry, uint64_t line);
  void ring(Geometry& geometry, size_t depth, uint64_t line);

  uint64_t max_points_;
  const Measure& measure_;
  std::vector<double> xs_, ys_;
  std::vector<Ring> rings_;
  uint64_t counted_ = 0;

  // The coordinates being read: arrays open (1: the coordinates member
  // itself), and for each depth, the elements ended and where the
  // positions stood when it opened.
  int level_ = 0;
  std::array<uint64_t, max_coordinate_depth + 2> elements_{};
  std::array<size_t, max_coordinate_depth + 2> kept_at_{};
  int numbers_ = 0;  // of the position being read
  double x_ = 0, y_ = 0;
  uint64_t y_line_ = 0, last_position_line_ = 0;
  // The first position of the ring being read that the measure cannot
  // take: its fault, and the line of its Y (0: none).
  Fault point_fault_ = Fault::None;
  uint64_t point_fault_line_ = 0;

  // The tokens of coordinates read ahead: "[", "]" or a number, and the
  // LFs before each.
  struct Token {
    const char* text;
    uint32_t length;
    uint64_t lfs;
  };
  std::vector<Token> tokens_;
};
