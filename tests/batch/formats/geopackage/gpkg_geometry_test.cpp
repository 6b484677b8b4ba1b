// GeoPackage geometry blobs: their header's magic, version, flags and
// envelopes; and their WKB: both byte orders, the dimensions, polygons,
// multipolygons and collections, the types that are no polygons, and every
// malformation, against the same geometries read as WKT.
#include "gpkg_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "planar_measure.h"
#include "recorder.h"
#include "wkt.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A 100 m square (1 ha) and a 10 m one inside it, each closed.
const Points square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
const Points hole = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
const Points far_square = {{200, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 0}};

const bool little = true, big = false;
const WkbDims xy{}, iso_z{true, false}, iso_m{false, true}, iso_zm{true, true};
const WkbDims ewkb_z{true, false, true}, ewkb_m{false, true, true}, ewkb_zm{true, true, true};
const WkbDims ewkb_srid{false, false, true, true}, ewkb_z_srid{true, false, true, true};

struct Result {
  std::string line;  // "g POINTS RESULT"
  GeometryRead read;
};

template <typename Read>
Result measured(Read read_geometry) {
  Extended::start();
  Recorder recorder;
  PlanarMeasure measure(recorder, Units::Metres);
  measure.begin(true, "g", 2);
  Result result;
  result.read = read_geometry(measure);
  measure.end(result.read.points, result.read.fault, 2);
  EXPECT_EQ(recorder.lines.size(), 1u);
  result.line = recorder.lines.empty() ? "" : recorder.lines[0];
  return result;
}
Result wkb(const std::vector<uint8_t>& bytes, uint64_t max_points = 1000) {
  return measured([&](Measure& m) { return read_wkb(bytes.data(), bytes.size(), max_points, m); });
}
Result gpkg(const std::vector<uint8_t>& bytes, uint64_t max_points = 1000) {
  return measured(
      [&](Measure& m) { return read_gpkg_geometry(bytes.data(), bytes.size(), max_points, m); });
}
Result wkt(const std::string& text, uint64_t max_points = 1000) {
  return measured([&](Measure& m) {
    GeometryRead read = read_wkt(text, max_points, m);
    return GeometryRead{read.points, read.fault};
  });
}
std::string wkb_line(const Bytes& b, uint64_t max_points = 1000) {
  return wkb(b.data, max_points).line;
}
std::string gpkg_line(const Bytes& b) { return gpkg(b.data).line; }

Bytes with_byte(Bytes b, uint8_t byte) { return b.u8(byte); }
Bytes poke_u32(Bytes b, size_t offset, uint32_t value) {
  Bytes number;
  number.little = b.little;
  number.u32(value);
  for (size_t i = 0; i < 4; ++i) b.data[offset + i] = number.data[i];
  return b;
}

// A GeometryCollection of those members.
Bytes collection(const std::vector<Bytes>& members) {
  return wkb_collection(little, WkbGeometryCollection, members);
}

// A collection nested depth deep, the polygon at its bottom.
Bytes nested(int depth, const Bytes& inside) {
  Bytes b = inside;
  for (int i = 0; i < depth; ++i) b = wkb_collection(little, WkbGeometryCollection, {b});
  return b;
}

TEST(Wkb, PolygonsInBothByteOrdersAndAllDimensions) {
  for (bool order : {little, big}) {
    for (WkbDims dims :
         {xy, iso_z, iso_m, iso_zm, ewkb_z, ewkb_m, ewkb_zm, ewkb_srid, ewkb_z_srid}) {
      std::string name = std::string(order ? "little " : "big ") + std::to_string(dims.code(3));
      EXPECT_EQ(wkb_line(wkb_polygon(order, {square}, dims)), "g 4 1.00000") << name;
      EXPECT_EQ(wkb_line(wkb_polygon(order, {square, hole}, dims)), "g 8 0.99000") << name;
      EXPECT_EQ(wkb_line(wkb_collection(order, WkbMultiPolygon,
                                        {wkb_polygon(order, {square, hole}, dims),
                                         wkb_polygon(!order, {far_square}, dims)},
                                        dims)),
                "g 12 1.99000")
          << name;
    }
  }
}

TEST(Wkb, RingsAndPolygons) {
  const struct {
    const char* name;
    Bytes wkb;
    const char* line;
  } cases[] = {
      {"clockwise: no sign",
       wkb_polygon(little, {{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}}),
       "g 4 1.00000"},
      // Order, not direction, tells a hole.
      {"a hole first", wkb_polygon(little, {hole, square}), "g 8 -0.99000"},
      {"a polygon of no rings: empty", wkb_polygon(little, {}), "g 0 0.00000"},
      {"a multipolygon of no polygons: empty", wkb_collection(big, WkbMultiPolygon, {}),
       "g 0 0.00000"},
      {"a multipolygon of an empty polygon and a square",
       wkb_collection(big, WkbMultiPolygon, {wkb_polygon(big, {}), wkb_polygon(little, {square})}),
       "g 4 1.00000"},
      {"a degenerate ring", wkb_polygon(little, {{{5, 5}, {6, 6}, {7, 7}, {5, 5}}}), "g 3 0.00000"},
  };
  for (const auto& c : cases) EXPECT_EQ(wkb_line(c.wkb), c.line) << c.name;
}

TEST(Wkb, CollectionsCountTheirPolygonsAndSkipTheRest) {
  const Bytes polygon = wkb_polygon(little, {square, hole});
  const Bytes line = wkb_line(big, WkbLineString, {{0, 0}, {1, 1}, {2, 0}}, iso_z);
  const Bytes arc = wkb_line(little, WkbCircularString, {{0, 0}, {1, 1}, {2, 0}}, iso_m);
  const Bytes compound = wkb_collection(little, WkbCompoundCurve, {line, arc});
  const Bytes curve_polygon =
      wkb_collection(big, WkbCurvePolygon,
                     {wkb_collection(big, WkbCompoundCurve,
                                     {wkb_line(big, WkbCircularString, {{0, 0}, {1, 1}, {2, 0}}),
                                      wkb_line(big, WkbLineString, {{2, 0}, {0, 0}})})},
                     ewkb_zm);
  const Bytes triangle = wkb_polygon(little, {{{0, 0}, {1, 0}, {0, 1}, {0, 0}}}, xy, WkbTriangle);
  const struct {
    const char* name;
    std::vector<Bytes> members;
    const char* line;
  } cases[] = {
      {"a point and a polygon", {wkb_point(little, 1, 2), polygon}, "g 8 0.99000"},
      {"a point in 4D, a line and a polygon",
       {wkb_point(big, 1, 2, ewkb_zm), line, polygon}, "g 8 0.99000"},
      {"two polygons and a multipolygon",
       {polygon, wkb_polygon(big, {far_square}, iso_zm),
        wkb_collection(little, WkbMultiPolygon, {wkb_polygon(big, {square})})},
       "g 16 2.99000"},
      {"a collection in a collection",
       {wkb_collection(big, WkbGeometryCollection, {polygon, wkb_point(little, 0, 0)}), polygon},
       "g 16 1.98000"},
      {"an empty polygon", {wkb_point(little, 1, 2), wkb_polygon(little, {})}, "g 0 0.00000"},
      {"a point that is empty (NaN)", {wkb_point(little, nan, nan), polygon}, "g 8 0.99000"},
      {"multipoints and multilines",
       {wkb_collection(little, WkbMultiPoint, {wkb_point(big, 1, 2), wkb_point(little, 3, 4)}),
        wkb_collection(big, WkbMultiLineString, {line, line}), polygon},
       "g 8 0.99000"},
      {"curves, skipped", {arc, compound, curve_polygon, polygon}, "g 8 0.99000"},
      {"multicurves and multisurfaces, their polygons skipped",
       {wkb_collection(little, WkbMultiCurve, {line, arc, compound}),
        wkb_collection(little, WkbMultiSurface, {polygon, curve_polygon}), polygon},
       "g 8 0.99000"},
      {"surfaces of polygons and triangles, skipped",
       {wkb_collection(big, WkbPolyhedralSurface, {polygon, polygon}, iso_z),
        wkb_collection(big, WkbTin, {triangle, triangle}), triangle, polygon},
       "g 8 0.99000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wkb_line(wkb_collection(little, WkbGeometryCollection, c.members)), c.line) << c.name;
    EXPECT_EQ(wkb_line(wkb_collection(big, WkbGeometryCollection, c.members, ewkb_z_srid)), c.line)
        << c.name;
  }
  // No polygon nor multipolygon in it, or only within other types.
  for (const std::vector<Bytes>& members :
       {std::vector<Bytes>{}, {wkb_point(little, 1, 2)}, {line, arc, compound, curve_polygon},
        {wkb_collection(little, WkbMultiSurface, {polygon})},
        {wkb_collection(little, WkbPolyhedralSurface, {polygon})}, {triangle},
        {wkb_collection(little, WkbGeometryCollection, {})}})
    EXPECT_EQ(wkb_line(wkb_collection(little, WkbGeometryCollection, members)),
              "g 0 Not a polygon @2");
}

TEST(Wkb, CollectionsNestedTooDeepAreMalformed) {
  Bytes polygon = wkb_polygon(big, {square});
  EXPECT_EQ(wkb_line(nested(32, polygon)), "g 4 1.00000");
  EXPECT_EQ(wkb_line(nested(33, polygon)), "g 0 Malformed WKB @2");
  EXPECT_EQ(wkb_line(nested(33, wkb_point(little, 0, 0))), "g 0 Malformed WKB @2");
  EXPECT_EQ(wkb_line(nested(1000, polygon)), "g 0 Malformed WKB @2");
  // An empty collection at the deepest has nothing below it.
  Bytes empty = wkb_collection(big, WkbGeometryCollection, {});
  EXPECT_EQ(wkb_line(wkb_collection(little, WkbGeometryCollection, {polygon, nested(31, empty)})),
            "g 4 1.00000");
  EXPECT_EQ(wkb_line(wkb_collection(little, WkbGeometryCollection, {polygon, nested(32, empty)})),
            "g 0 Malformed WKB @2");
  // Other types' members count as deep.
  Bytes multi = wkb_collection(little, WkbMultiPoint, {wkb_point(little, 0, 0)});
  EXPECT_EQ(wkb_line(wkb_collection(little, WkbGeometryCollection, {nested(30, multi), polygon})),
            "g 4 1.00000");
  EXPECT_EQ(wkb_line(wkb_collection(little, WkbGeometryCollection, {nested(31, multi), polygon})),
            "g 0 Malformed WKB @2");
}

TEST(Wkb, OtherTypesAtTheTopAreNoPolygons) {
  const Bytes line = wkb_line(little, WkbLineString, {{0, 0}, {1, 1}});
  const Bytes polygon = wkb_polygon(little, {square});
  const struct {
    const char* name;
    Bytes wkb;
  } cases[] = {
      {"a point", wkb_point(little, 1, 2)},
      {"a point, empty", wkb_point(big, nan, nan, iso_z)},
      {"a line", line},
      {"a multipoint", wkb_collection(big, WkbMultiPoint, {wkb_point(big, 1, 2)})},
      {"a multiline", wkb_collection(big, WkbMultiLineString, {line}, ewkb_m)},
      {"a circular string", wkb_line(little, WkbCircularString, {{0, 0}, {1, 1}, {2, 0}})},
      {"a compound curve", wkb_collection(little, WkbCompoundCurve, {line})},
      {"a curve polygon", wkb_collection(little, WkbCurvePolygon, {line})},
      {"a multicurve", wkb_collection(little, WkbMultiCurve, {line})},
      {"a multisurface of a polygon", wkb_collection(little, WkbMultiSurface, {polygon})},
      {"a polyhedral surface", wkb_collection(little, WkbPolyhedralSurface, {polygon}, iso_z)},
      {"a TIN", wkb_collection(little, WkbTin, {})},
      {"a triangle", wkb_polygon(little, {square}, xy, WkbTriangle)},
      // Told from the type alone, as WKT's.
      {"a Curve", wkb_header(little, WkbCurve)},
      {"a Surface", wkb_header(big, WkbSurface, iso_zm)},
      {"a point and more bytes", with_byte(wkb_point(little, 1, 2), 0)},
      {"a line cut short", wkb_header(big, WkbLineString).u32(100)},
  };
  for (const auto& c : cases) {
    Result result = wkb(c.wkb.data);
    EXPECT_EQ(result.line, "g 0 Not a polygon @2") << c.name;
    EXPECT_EQ(result.read.fault, Fault::NotAPolygon) << c.name;
  }
}

TEST(Wkb, Malformed) {
  const Bytes polygon = wkb_polygon(little, {square});
  const Bytes line = wkb_line(little, WkbLineString, {{0, 0}, {1, 1}});
  const struct {
    const char* name;
    Bytes wkb;
  } cases[] = {
      {"no bytes", Bytes()},
      {"a byte order of 2", [&] {
         Bytes b = polygon;
         b.data[0] = 2;
         return b;
       }()},
      {"a byte order of 0x31 (text)", [&] {
         Bytes b = polygon;
         b.data[0] = '1';
         return b;
       }()},
      {"a byte after the polygon", with_byte(polygon, 0)},
      {"a byte after a collection", with_byte(collection({polygon}), 1)},
      {"a type 0", poke_u32(polygon, 1, 0)},
      {"a type 18", poke_u32(polygon, 1, 18)},
      {"a type 1018", poke_u32(polygon, 1, 1018)},
      {"a type 4003", poke_u32(polygon, 1, 4003)},
      {"a type 3000", poke_u32(polygon, 1, 3000)},
      {"ISO's Z with the extended flag", poke_u32(polygon, 1, 0x800003EB)},
      {"a flag beyond the known ones", poke_u32(polygon, 1, 0x10000003)},
      {"the extended type 0", poke_u32(polygon, 1, 0x80000000)},
      {"rings past the end", poke_u32(polygon, 5, 2)},
      {"the most rings", poke_u32(polygon, 5, 0xFFFFFFFF)},
      {"points past the end", poke_u32(polygon, 9, 6)},
      {"the most points", poke_u32(polygon, 9, 0xFFFFFFFF)},
      {"a ring's points taken for ZM", poke_u32(polygon, 1, 3003)},
      {"the SRID flag without its SRID", Bytes().u8(1).u32(0x20000003).u8(0).u8(0)},
      {"a multipolygon's member not a polygon",
       wkb_collection(little, WkbMultiPolygon, {polygon, line})},
      {"a multipolygon's member a multipolygon",
       wkb_collection(little, WkbMultiPolygon,
                      {wkb_collection(little, WkbMultiPolygon, {polygon})})},
      {"a multipolygon's member of a bad byte order",
       [&] {
         Bytes b = wkb_collection(little, WkbMultiPolygon, {polygon});
         b.data[9] = 7;
         return b;
       }()},
      {"a member past the end", wkb_collection(little, WkbGeometryCollection, {polygon}).u32(0)},
      {"more members than the bytes", poke_u32(collection({polygon}), 5, 2)},
      {"the most members",
       poke_u32(wkb_collection(little, WkbMultiPolygon, {polygon}), 5, 0xFFFFFFFF)},
      {"a multipoint's member a line",
       collection({polygon, wkb_collection(little, WkbMultiPoint, {line})})},
      {"a multiline's member a point",
       collection(
           {polygon, wkb_collection(little, WkbMultiLineString, {wkb_point(little, 0, 0)})})},
      {"a TIN's member a polygon",
       collection({polygon, wkb_collection(little, WkbTin, {polygon})})},
      {"a compound curve's member a point",
       collection({polygon, wkb_collection(little, WkbCompoundCurve, {wkb_point(little, 0, 0)})})},
      {"a multisurface's member a line",
       collection({polygon, wkb_collection(little, WkbMultiSurface, {line})})},
      {"a Curve in a collection",
       collection({polygon, wkb_header(little, WkbCurve).u32(0)})},
      {"a Surface in a collection",
       collection({polygon, wkb_header(little, WkbSurface).u32(0)})},
      // The whole layout is checked before any ring: a fault of a ring, or
      // too many points, come after it.
      {"a bad ring before a malformed one",
       wkb_collection(little, WkbMultiPolygon,
                      {wkb_polygon(little, {{{0, 0}, {1, 1}}}),
                       wkb_header(little, WkbPolygon).u32(1)})},
  };
  for (const auto& c : cases) {
    Result result = wkb(c.wkb.data, 1);
    EXPECT_EQ(result.line, "g 0 Malformed WKB @2") << c.name;
    EXPECT_EQ(result.read.fault, Fault::MalformedWkb) << c.name;
  }
}

TEST(Wkb, EveryPrefixIsAFault) {
  const Bytes polygon = wkb_polygon(big, {square, hole}, iso_zm);
  const std::vector<Bytes> geometries = {
      polygon,
      wkb_polygon(little, {square}, ewkb_z_srid),
      wkb_collection(little, WkbMultiPolygon, {polygon, wkb_polygon(little, {far_square})}),
      wkb_collection(big, WkbGeometryCollection,
                     {wkb_point(little, 1, 2),
                      wkb_line(big, WkbCircularString, {{0, 0}, {1, 1}, {2, 0}}),
                      wkb_collection(little, WkbMultiSurface, {polygon}), polygon}),
  };
  for (const Bytes& whole : geometries) {
    ASSERT_EQ(wkb(whole.data).read.fault, Fault::None);
    for (size_t size = 0; size < whole.size(); ++size) {
      std::vector<uint8_t> prefix(whole.data.begin(), whole.data.begin() + static_cast<long>(size));
      Result result = wkb(prefix);
      EXPECT_EQ(result.read.fault, Fault::MalformedWkb) << size;
      EXPECT_EQ(result.read.points, 0u) << size;
      // And in a blob.
      EXPECT_EQ(gpkg(gpkg_blob(Bytes().append(prefix), 1).data).line, result.line) << size;
    }
  }
}

TEST(Wkb, FaultsOfTheRings) {
  const struct {
    const char* name;
    Bytes wkb;
    uint64_t max_points;
    const char* line;
  } cases[] = {
      {"the limit of turning points", wkb_polygon(big, {square, hole}), 8, "g 8 0.99000"},
      {"one more than the limit, told first", wkb_polygon(big, {square, hole}), 7,
       "g 0 Too many points @2"},
      {"too many in all the polygons",
       wkb_collection(little, WkbMultiPolygon,
                      {wkb_polygon(big, {square}), wkb_polygon(big, {square})}),
       7, "g 0 Too many points @2"},
      {"too many in all of a collection's polygons",
       wkb_collection(little, WkbGeometryCollection,
                      {wkb_polygon(big, {square}), wkb_line(little, WkbLineString, square),
                       wkb_polygon(big, {square})}),
       7, "g 0 Too many points @2"},
      {"a line's points do not count",
       wkb_collection(little, WkbGeometryCollection,
                      {wkb_polygon(big, {square}), wkb_line(little, WkbLineString, square)}),
       4, "g 4 1.00000"},
      {"too many, told before a bad ring", wkb_polygon(little, {{{0, 0}, {1, 1}}, square}), 4,
       "g 0 Too many points @2"},
      {"a ring of 3 points", wkb_polygon(little, {{{0, 0}, {0, 1}, {0, 0}}}), 1000,
       "g 3 Ring of fewer than 4 positions @2"},
      {"a ring of no points", wkb_polygon(little, {{}}), 1000,
       "g 0 Ring of fewer than 4 positions @2"},
      {"a hole of no points", wkb_polygon(little, {square, {}}), 1000,
       "g 4 Ring of fewer than 4 positions @2"},
      {"a ring not closed", wkb_polygon(big, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}, iso_z),
       1000, "g 4 Ring not closed @2"},
      {"a hole not closed", wkb_polygon(big, {square, {{10, 10}, {20, 10}, {20, 20}, {10, 11}}}),
       1000, "g 8 Ring not closed @2"},
      {"a second polygon's ring not closed",
       wkb_collection(little, WkbMultiPolygon,
                      {wkb_polygon(big, {square}),
                       wkb_polygon(big, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})}),
       1000, "g 8 Ring not closed @2"},
      {"a NaN X", wkb_polygon(little, {{{0, 0}, {nan, 0}, {100, 100}, {0, 0}}}), 1000,
       "g 1 Coordinate not finite @2"},
      {"an infinite Y in a hole",
       wkb_polygon(big, {square, {{10, 10}, {20, -inf}, {20, 20}, {10, 10}}}),
       1000, "g 5 Coordinate not finite @2"},
      {"a NaN in a ring too short", wkb_polygon(little, {{{0, 0}, {0, nan}, {0, 0}}}), 1000,
       "g 1 Coordinate not finite @2"},
  };
  for (const auto& c : cases) {
    Result result = wkb(c.wkb.data, c.max_points);
    EXPECT_EQ(result.line, c.line) << c.name;
  }
  // A NaN Z or M is not read.
  Bytes z = wkb_header(little, WkbPolygon, iso_zm).u32(1).u32(4);
  for (auto [x, y] : Points{{0, 0}, {100, 0}, {0, 100}, {0, 0}}) z.f64(x).f64(y).f64(nan).f64(inf);
  EXPECT_EQ(wkb_line(z), "g 3 0.50000");
}

// The second polygon's area overflows; the third is too short, but the
// contour's fault is the measure's, with the turning points up to the ring
// at fault.
TEST(Wkb, TheMeasuresFaultOutranksTheGeometrysLaterOne) {
  Bytes multi = wkb_collection(
      little, WkbMultiPolygon,
      {wkb_polygon(little, {square}),
       wkb_polygon(big, {{{0, 0}, {1e300, 0}, {1e300, 1e300}, {0, 0}}, hole}),
       wkb_polygon(little, {{{0, 0}, {1, 1}}})});
  Result result = wkb(multi.data);
  EXPECT_EQ(result.read.fault, Fault::RingTooShort);
  EXPECT_EQ(result.line, "g 7 Floating point overflow @2");
}

TEST(Wkb, SameAsWkt) {
  const Points odd = {{512345.67, 5512345.67}, {512300.01, 5512399.95}, {512289.99, 5512320.03},
                      {512350.5, 5512311.11}, {512345.67, 5512345.67}};
  const struct {
    const char* wkt;
    Bytes wkb;
  } cases[] = {
      {"POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0))", wkb_polygon(little, {square})},
      {"POLYGON Z ((0 0 7, 100 0 7, 100 100 7, 0 100 7, 0 0 7), "
       "(10 10 7, 20 10 7, 20 20 7, 10 20 7, 10 10 7))",
       wkb_polygon(big, {square, hole}, iso_z)},
      {"POLYGON ((512345.67 5512345.67, 512300.01 5512399.95, 512289.99 5512320.03, "
       "512350.5 5512311.11, 512345.67 5512345.67))",
       wkb_polygon(big, {odd})},
      {"MULTIPOLYGON (((10 10, 20 10, 20 20, 10 20, 10 10), (0 0, 100 0, 100 100, 0 100, 0 0)), "
       "((200 0, 300 0, 300 100, 200 100, 200 0)))",
       wkb_collection(little, WkbMultiPolygon,
                      {wkb_polygon(big, {hole, square}), wkb_polygon(little, {far_square})})},
      {"GEOMETRYCOLLECTION (POINT (1 2), POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0)), "
       "LINESTRING (0 0, 1 1), POLYGON EMPTY)",
       wkb_collection(little, WkbGeometryCollection,
                      {wkb_point(big, 1, 2), wkb_polygon(little, {square}),
                       wkb_line(big, WkbLineString, {{0, 0}, {1, 1}}), wkb_polygon(big, {})})},
      {"POLYGON EMPTY", wkb_polygon(little, {})},
      {"MULTIPOLYGON EMPTY", wkb_collection(big, WkbMultiPolygon, {})},
      {"GEOMETRYCOLLECTION (POINT (1 2))",
       wkb_collection(big, WkbGeometryCollection, {wkb_point(big, 1, 2)})},
      {"POINT (1 2)", wkb_point(big, 1, 2)},
      {"POLYGON ((0 0, 1e300 0, 1e300 1e300, 0 0))",
       wkb_polygon(big, {{{0, 0}, {1e300, 0}, {1e300, 1e300}, {0, 0}}})},
      {"POLYGON ((0 0, 100 0, 100 100, 0 100))",
       wkb_polygon(big, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wkb_line(c.wkb), wkt(c.wkt).line) << c.wkt;
    EXPECT_EQ(gpkg_line(gpkg_blob(c.wkb, 2, false)), wkt(c.wkt).line) << c.wkt;
  }
}

TEST(GpkgGeometry, HeadersAndEnvelopes) {
  const Bytes polygon = wkb_polygon(big, {square, hole}, iso_z);
  for (unsigned envelope = 0; envelope <= 4; ++envelope)
    for (bool order : {little, big}) {
      EXPECT_EQ(gpkg_line(gpkg_blob(polygon, envelope, order)), "g 8 0.99000") << envelope;
      // The empty flag: an empty geometry, no WKB read, whatever follows.
      EXPECT_EQ(gpkg_line(gpkg_blob(polygon, envelope, order, true)), "g 0 0.00000");
      EXPECT_EQ(gpkg_line(gpkg_blob(wkb_polygon(little, {}), envelope, order, true)),
                "g 0 0.00000");
      EXPECT_EQ(gpkg_line(gpkg_blob(Bytes(), envelope, order, true)), "g 0 0.00000");
      EXPECT_EQ(gpkg_line(gpkg_blob(Bytes().u8(9), envelope, order, true)), "g 0 0.00000");
      // Without it, an empty polygon has no area.
      EXPECT_EQ(gpkg_line(gpkg_blob(wkb_polygon(little, {}), envelope, order)), "g 0 0.00000");
      EXPECT_EQ(gpkg_line(gpkg_blob(Bytes(), envelope, order)), "g 0 Malformed WKB @2");
      // A point, GDAL's empty one among them.
      EXPECT_EQ(gpkg_line(gpkg_blob(wkb_point(little, nan, nan), envelope, order)),
                "g 0 Not a polygon @2");
    }
}

TEST(GpkgGeometry, NotAGeoPackageGeometry) {
  const Bytes polygon = wkb_polygon(little, {square});
  auto with = [&](size_t offset, uint8_t byte, unsigned envelope = 1) {
    Bytes b = gpkg_blob(polygon, envelope);
    b.data[offset] = byte;
    return b;
  };
  const struct {
    const char* name;
    Bytes blob;
  } cases[] = {
      {"no bytes", Bytes()},
      {"WKB alone", polygon},
      {"a bad magic", with(0, 'g')},
      {"a bad magic's second byte", with(1, 'Q')},
      {"version 1", with(2, 1)},
      {"version 0xFF", with(2, 0xFF)},
      {"envelope kind 5", with(3, 5 << 1)},
      {"envelope kind 6", with(3, 6 << 1 | 1)},
      {"envelope kind 7", with(3, 7 << 1 | 0x10)},
      {"the extended kind", with(3, 0x20 | 1, 0)},
      {"reserved bit 6", with(3, 0x40 | 1)},
      {"reserved bit 7", with(3, 0x80 | 2)},
      {"reserved bit 7 with the empty flag", with(3, 0x80 | 0x10)},
      {"an envelope cut short", Bytes().u8('G').u8('P').u8(0).u8(4 << 1 | 1).u32(0).f64(0).f64(0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gpkg_line(c.blob), "g 0 Not a GeoPackage geometry @2") << c.name;
  // Every blob shorter than its header.
  for (unsigned envelope = 0; envelope <= 4; ++envelope) {
    Bytes whole = gpkg_blob(polygon, envelope, envelope % 2 == 0, envelope == 3);
    size_t header = whole.size() - polygon.size();
    for (size_t size = 0; size < header; ++size) {
      std::vector<uint8_t> prefix(whole.data.begin(), whole.data.begin() + static_cast<long>(size));
      Result result = gpkg(prefix);
      EXPECT_EQ(result.read.fault, Fault::NotGpkgGeometry) << envelope << " " << size;
    }
  }
}

}  // namespace
