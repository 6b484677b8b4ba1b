// gpkg_geometry.cpp - a GeoPackage blob's header, and its WKB: the whole
// geometry's layout checked first, then its polygons' rings read into the
// measure.
#include "gpkg_geometry.h"

namespace {

// WKB's geometry types, without their dimensions.
enum Type : uint32_t {
  Point = 1, LineString, Polygon, MultiPoint, MultiLineString, MultiPolygon, GeometryCollection,
  CircularString, CompoundCurve, CurvePolygon, MultiCurve, MultiSurface, Curve, Surface,
  PolyhedralSurface, Tin, Triangle,
};

// A geometry's bytes, at the least: its byte order, its type and a count
// (or, for a point, more).
constexpr size_t least_geometry = 9;
// Collections within collections, at most; deeper ones are malformed.
constexpr int max_depth = 32;

// Whether a geometry of the outer type may hold a member of that type.
bool may_hold(uint32_t outer, uint32_t member) {
  switch (outer) {
    case MultiPoint: return member == Point;
    case MultiLineString: return member == LineString;
    case MultiPolygon:
    case PolyhedralSurface: return member == Polygon;
    case Tin: return member == Triangle;
    case CompoundCurve: return member == LineString || member == CircularString;
    case CurvePolygon:
    case MultiCurve:
      return member == LineString || member == CircularString || member == CompoundCurve;
    case MultiSurface: return member == Polygon || member == CurvePolygon;
    default: return true;  // a GeometryCollection
  }
}

struct Stop {};  // the reading ends: a fault, or the measure's area failed

class WkbReader {
 public:
  WkbReader(const uint8_t* wkb, size_t size, uint64_t max_points, Measure& measure)
      : start_(wkb), p_(wkb), end_(wkb + size), max_points_(max_points), measure_(measure) {}

  GeometryRead read() {
    try {
      // First the layout, all of it, counting the rings' turning points;
      // then the rings into the measure.
      Header top = header();
      if (top.type != Polygon && top.type != MultiPolygon && top.type != GeometryCollection)
        fail(Fault::NotAPolygon);
      body(top, 0, true);
      if (p_ != end_) fail(Fault::MalformedWkb);
      if (!polygons_) fail(Fault::NotAPolygon);
      if (turning_ > max_points_) fail(Fault::TooManyPoints);
      measuring_ = true;
      p_ = start_;
      body(header(), 0, true);
    } catch (const Stop&) {
    }
    return read_;
  }

 private:
  struct Header {
    uint32_t type;      // Point to Triangle
    size_t point_size;  // 16, 24 or 32 bytes
    bool little;
  };

  [[noreturn]] void fail(Fault fault) {
    read_.fault = fault;
    throw Stop{};
  }
  size_t left() const { return static_cast<size_t>(end_ - p_); }
  void skip(size_t bytes) {
    if (bytes > left()) fail(Fault::MalformedWkb);
    p_ += bytes;
  }
  // A count of items of at least each bytes, all of which must lie within
  // the bytes left.
  uint32_t count(const Header& h, size_t each) {
    if (left() < 4) fail(Fault::MalformedWkb);
    uint32_t n = load_uint32(p_, h.little);
    p_ += 4;
    if (n > left() / each) fail(Fault::MalformedWkb);
    return n;
  }

  // A geometry's byte order and type, and its SRID when the type says it
  // has one.
  Header header() {
    if (left() < 5 || *p_ > 1) fail(Fault::MalformedWkb);
    Header h{0, 16, *p_ == 1};
    uint32_t code = load_uint32(p_ + 1, h.little);
    p_ += 5;
    uint32_t flags = code & 0xE0000000u, base = code & 0x1FFFFFFFu;
    unsigned dimensions = 2;
    if (flags != 0) {  // extended: the flags on a 2D code
      dimensions += (flags & 0x80000000u ? 1 : 0) + (flags & 0x40000000u ? 1 : 0);
      if (flags & 0x20000000u) skip(4);  // the SRID
    } else {  // ISO: 1000 for Z, 2000 for M, 3000 for ZM
      dimensions += base / 1000 == 0 ? 0 : base / 1000 == 3 ? 2 : 1;
      base = base / 1000 <= 3 ? base % 1000 : 0;
    }
    if (base < Point || base > Triangle) fail(Fault::MalformedWkb);
    h.type = base;
    h.point_size = 8 * size_t{dimensions};
    return h;
  }

  // The rest of a geometry after its header, at that depth of collections:
  // measured tells whether its polygons count, as the top geometry's and a
  // GeometryCollection's do, or are skipped, as within any other type.
  void body(const Header& h, int depth, bool measured) {
    switch (h.type) {
      case Point:
        return skip(h.point_size);
      case LineString:
      case CircularString:
        return skip(count(h, h.point_size) * h.point_size);
      case Polygon:
      case Triangle: {
        bool rings_measured = measured && h.type == Polygon;
        polygons_ |= rings_measured;
        uint32_t rings = count(h, 4);
        for (uint32_t ring = 0; ring < rings; ++ring) {
          uint32_t points = count(h, h.point_size);
          if (rings_measured && !measuring_) {
            turning_ += points > 0 ? points - 1 : 0;
          } else if (rings_measured &&
                     !read_ring(p_, points, h.point_size, h.little,
                                ring == 0 ? Role::Outer : Role::Hole, read_, measure_)) {
            throw Stop{};
          }
          p_ += points * h.point_size;
        }
        return;
      }
      case Curve:
      case Surface:  // abstract: no WKB of their own
        fail(Fault::MalformedWkb);
      default: {  // the multi types and collections
        bool members_measured =
            measured && (h.type == MultiPolygon || h.type == GeometryCollection);
        polygons_ |= measured && h.type == MultiPolygon;
        uint32_t members = count(h, least_geometry);
        if (members > 0 && depth == max_depth) fail(Fault::MalformedWkb);
        for (uint32_t i = 0; i < members; ++i) {
          Header member = header();
          if (!may_hold(h.type, member.type)) fail(Fault::MalformedWkb);
          body(member, depth + 1, members_measured);
        }
        return;
      }
    }
  }

  const uint8_t* const start_;
  const uint8_t* p_;
  const uint8_t* const end_;
  uint64_t max_points_;
  Measure& measure_;
  bool measuring_ = false;  // the second reading: the rings into the measure
  bool polygons_ = false;   // whether a polygon or multipolygon counts
  uint64_t turning_ = 0;    // the turning points of the rings that count
  GeometryRead read_;
};

}  // namespace

GeometryRead read_wkb(const uint8_t* wkb, size_t size, uint64_t max_points, Measure& measure) {
  return WkbReader(wkb, size, max_points, measure).read();
}

GeometryRead read_gpkg_geometry(const uint8_t* blob, size_t size, uint64_t max_points,
                             Measure& measure) {
  // "GP", version 0, the flags; the SRS id; the envelope of the flags' kind.
  static const size_t envelope_bytes[] = {0, 32, 48, 48, 64};
  if (size < 8 || blob[0] != 'G' || blob[1] != 'P' || blob[2] != 0)
    return {0, Fault::NotGpkgGeometry};
  uint8_t flags = blob[3];
  unsigned envelope = (flags >> 1) & 7;
  if ((flags & 0xE0) != 0 || envelope > 4) return {0, Fault::NotGpkgGeometry};
  size_t header = 8 + envelope_bytes[envelope];
  if (size < header) return {0, Fault::NotGpkgGeometry};
  if (flags & 0x10) return {0, Fault::None};  // empty: no points, an area of 0
  return read_wkb(blob + header, size - header, max_points, measure);
}
