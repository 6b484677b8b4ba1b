// shp_record.cpp - a Shapefile record's polygon, part by part, into the
// measure (the ESRI Shapefile Technical Description's layout).
#include "shp_record.h"

namespace {

// The content of a polygon record up to its part indexes: the shape type,
// the bounding box (4 doubles), the number of parts and of points.
constexpr size_t polygon_header = 44;
constexpr size_t point_size = 16;  // X and Y

// The shape types of the format that are no polygon.
bool other_shape_type(uint32_t type) {
  switch (type) {
    case 1: case 3: case 8:     // Point, PolyLine, MultiPoint
    case 11: case 13: case 18:  // their Z kinds
    case 21: case 23: case 28:  // their M kinds
    case 31:                    // MultiPatch
      return true;
    default:
      return false;
  }
}

}  // namespace

ShapeRead read_shp_record(const uint8_t* content, size_t size, uint64_t max_points,
                          Measure& measure) {
  if (size < 4) return {0, Fault::MalformedShape};
  uint32_t type = load_uint32(content, true);
  if (type == 0) return {0, Fault::NoGeometry};
  if (other_shape_type(type)) return {0, Fault::NotAPolygon};
  if (type != 5 && type != 15 && type != 25) return {0, Fault::MalformedShape};

  // The counts are signed 32-bit integers: a negative one is above this as
  // unsigned. Each is checked against the bytes by division, never a
  // product that could wrap.
  if (size < polygon_header) return {0, Fault::MalformedShape};
  uint32_t parts = load_uint32(content + 36, true), points = load_uint32(content + 40, true);
  constexpr uint32_t int32_max = 0x7FFFFFFF;
  if (parts < 1 || parts > int32_max || points > int32_max) return {0, Fault::MalformedShape};
  size_t room = size - polygon_header;
  if (parts > room / 4) return {0, Fault::MalformedShape};
  room -= size_t{parts} * 4;
  if (points > room / point_size) return {0, Fault::MalformedShape};

  // Part i runs from its index to the next part's, the last to the points'
  // end: each index above the one before, the first 0, so that no part is
  // empty.
  const uint8_t* index = content + polygon_header;
  const uint8_t* xy = index + size_t{parts} * 4;
  auto start = [&](uint32_t part) {
    return part < parts ? load_uint32(index + 4 * size_t{part}, true) : points;
  };
  if (start(0) != 0) return {0, Fault::MalformedShape};
  for (uint32_t part = 0; part < parts; ++part)
    if (start(part) >= start(part + 1)) return {0, Fault::MalformedShape};
  if (points - parts > max_points) return {0, Fault::TooManyPoints};

  ShapeRead read;
  for (uint32_t part = 0; part < parts; ++part) {
    uint32_t from = start(part), to = start(part + 1);
    if (!read_ring(xy + size_t{from} * point_size, to - from, point_size, true, Role::Winding, read,
                   measure))
      break;
  }
  return read;
}
