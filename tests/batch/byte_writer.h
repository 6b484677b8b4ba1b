// byte_writer.h - binary geometries written byte by byte for the tests of
// their decoders: numbers in either byte order, WKB, GeoPackage blobs and
// Shapefile records.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

struct Bytes {
  std::vector<uint8_t> data;
  bool little = true;  // the byte order of the numbers written next

  Bytes& u8(uint8_t value) {
    data.push_back(value);
    return *this;
  }
  Bytes& u32(uint32_t value) {
    for (int i = 0; i < 4; ++i)
      data.push_back(static_cast<uint8_t>(value >> (8 * (little ? i : 3 - i))));
    return *this;
  }
  Bytes& i32(int32_t value) { return u32(static_cast<uint32_t>(value)); }
  Bytes& f64(double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
      data.push_back(static_cast<uint8_t>(bits >> (8 * (little ? i : 7 - i))));
    return *this;
  }
  Bytes& append(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }
  Bytes& append(const std::vector<uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  size_t size() const { return data.size(); }
};

using Points = std::vector<std::pair<double, double>>;
using Rings = std::vector<Points>;

// WKB's type codes.
enum WkbType : uint32_t {
  WkbPoint = 1, WkbLineString, WkbPolygon, WkbMultiPoint, WkbMultiLineString, WkbMultiPolygon,
  WkbGeometryCollection, WkbCircularString, WkbCompoundCurve, WkbCurvePolygon, WkbMultiCurve,
  WkbMultiSurface, WkbCurve, WkbSurface, WkbPolyhedralSurface, WkbTin, WkbTriangle,
};

// How a WKB geometry's type tells its dimensions: ISO's thousands (Z 1000,
// M 2000, ZM 3000) or the extended flags, with an SRID or not.
struct WkbDims {
  bool z = false, m = false;
  bool extended = false, srid = false;

  uint32_t code(uint32_t type) const {
    if (!extended) return type + (z ? 1000 : 0) + (m ? 2000 : 0);
    return type | (z ? 0x80000000u : 0) | (m ? 0x40000000u : 0) | (srid ? 0x20000000u : 0);
  }
  unsigned extra() const { return (z ? 1 : 0) + (m ? 1 : 0); }
};

// A geometry's byte order and type (and SRID, when flagged).
inline Bytes wkb_header(bool little, uint32_t type, WkbDims dims = {}) {
  Bytes b;
  b.little = little;
  b.u8(little ? 1 : 0).u32(dims.code(type));
  if (dims.extended && dims.srid) b.u32(4326);
  return b;
}

// Points, each with a Z of 7 and an M of 9 when the dimensions have them.
inline void wkb_points(Bytes& b, const Points& points, WkbDims dims) {
  b.u32(static_cast<uint32_t>(points.size()));
  for (auto [x, y] : points) {
    b.f64(x).f64(y);
    if (dims.z) b.f64(7);
    if (dims.m) b.f64(9);
  }
}

inline Bytes wkb_polygon(bool little, const Rings& rings, WkbDims dims = {},
                         uint32_t type = WkbPolygon) {
  Bytes b = wkb_header(little, type, dims);
  b.u32(static_cast<uint32_t>(rings.size()));
  for (const Points& ring : rings) wkb_points(b, ring, dims);
  return b;
}

// A point list's geometry: a LineString's, a CircularString's.
inline Bytes wkb_line(bool little, uint32_t type, const Points& points, WkbDims dims = {}) {
  Bytes b = wkb_header(little, type, dims);
  wkb_points(b, points, dims);
  return b;
}

inline Bytes wkb_point(bool little, double x, double y, WkbDims dims = {}) {
  Bytes b = wkb_header(little, WkbPoint, dims);
  b.f64(x).f64(y);
  for (unsigned i = 0; i < dims.extra(); ++i) b.f64(5);
  return b;
}

// A multi type or collection of those members, each whole.
inline Bytes wkb_collection(bool little, uint32_t type, const std::vector<Bytes>& members,
                            WkbDims dims = {}) {
  Bytes b = wkb_header(little, type, dims);
  b.u32(static_cast<uint32_t>(members.size()));
  for (const Bytes& member : members) b.append(member);
  return b;
}

// A GeoPackage blob of that WKB: the flags' envelope kind (0 to 4), the
// header's byte order, the empty flag; an envelope of that kind's size.
inline Bytes gpkg_blob(const Bytes& wkb, unsigned envelope = 0, bool little = true,
                       bool empty = false) {
  static const unsigned doubles[] = {0, 4, 6, 6, 8};
  Bytes b;
  b.little = little;
  b.u8('G').u8('P').u8(0);
  b.u8(static_cast<uint8_t>((little ? 1 : 0) | (envelope << 1) | (empty ? 0x10 : 0)));
  b.i32(4326);
  for (unsigned i = 0; i < doubles[envelope <= 4 ? envelope : 0]; ++i) b.f64(i);
  return b.append(wkb);
}

// A Shapefile polygon record's content of those parts, of the shape type:
// 5, or 15 with its Z range and array and, when m is true, its M range and
// array, or 25 with its M range and array when m is true.
inline Bytes shp_polygon(const Rings& parts, uint32_t type = 5, bool m = true) {
  Bytes b;
  uint32_t count = 0;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  for (const Points& part : parts) {
    for (auto [x, y] : part) {
      xmin = count == 0 ? x : std::fmin(xmin, x);
      ymin = count == 0 ? y : std::fmin(ymin, y);
      xmax = count == 0 ? x : std::fmax(xmax, x);
      ymax = count == 0 ? y : std::fmax(ymax, y);
      ++count;
    }
  }
  b.u32(type).f64(xmin).f64(ymin).f64(xmax).f64(ymax);
  b.u32(static_cast<uint32_t>(parts.size())).u32(count);
  uint32_t start = 0;
  for (const Points& part : parts) {
    b.u32(start);
    start += static_cast<uint32_t>(part.size());
  }
  for (const Points& part : parts)
    for (auto [x, y] : part) b.f64(x).f64(y);
  if (type == 15) {
    b.f64(1).f64(3);
    for (uint32_t i = 0; i < count; ++i) b.f64(1 + i % 3);
  }
  if ((type == 15 || type == 25) && m) {
    b.f64(-1).f64(-1);
    for (uint32_t i = 0; i < count; ++i) b.f64(-1);
  }
  return b;
}
