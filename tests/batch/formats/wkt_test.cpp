// WKT: the net area of polygons and multipolygons, their turning points, and
// the faults of a geometry.
#include "wkt_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "area.h"
#include "extended_print.h"

namespace {

WktArea area_of(const std::string& geometry, uint64_t max_points = 1000) {
  Extended::start();
  CoordinateRange range;
  return wkt_area(geometry, max_points, range);
}

TEST(Wkt, NetAreaAddsOuterRingsAndSubtractsHoles) {
  const struct {
    const char* geometry;
    double square_metres;
    uint64_t points;
  } cases[] = {
      {"POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0))", 10000, 4},
      {"POLYGON ((0 0, 0 100, 100 100, 100 0, 0 0))", 10000, 4},  // clockwise: no sign
      {"polygon((0 0,100 0,100 100,0 100,0 0))", 10000, 4},
      {"  Polygon Z ( ( 0 0 5 , 100 0 5, 100 100 5, 0 100 5, 0 0 5 ) )  ", 10000, 4},
      {"POLYGON ZM ((0 0 1 2, 10 0 1 2, 10 10 1 2, 0 0 1 2))", 50, 3},
      {"POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0), (10 10, 20 10, 20 20, 10 20, 10 10))", 9900, 8},
      // A hole written first counts as the outer ring: order, not orientation.
      {"POLYGON ((10 10, 20 10, 20 20, 10 20, 10 10), (0 0, 100 0, 100 100, 0 100, 0 0))", -9900, 8},
      {"MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0)), ((20 0, 30 0, 30 10, 20 0)))", 150, 7},
      {"MULTIPOLYGON (EMPTY, ((0 0, 10 0, 10 10, 0 0)))", 50, 3},
      {"POLYGON EMPTY", 0, 0},
      {"MULTIPOLYGON EMPTY", 0, 0},
      {"GEOMETRYCOLLECTION (POINT (1 2), POLYGON ((0 0, 10 0, 10 10, 0 0)), "
       "MULTILINESTRING ((0 0, 1 1), (2 2, 3 3)), POLYGON EMPTY, TIN EMPTY)", 50, 3},
      {"geometrycollection(geometrycollection(polygon((0 0,10 0,10 10,0 0))),"
       "multipolygon(((0 0,0 10,10 10,0 0))))", 100, 6},
  };
  for (const auto& c : cases) {
    WktArea area = area_of(c.geometry);
    EXPECT_EQ(area.fault, nullptr) << c.geometry;
    EXPECT_EQ(area.square_metres, c.square_metres) << c.geometry;
    EXPECT_EQ(area.points, c.points) << c.geometry;
  }
}

TEST(Wkt, OneRingGivesTheCalculatorsAreaWithoutItsSign) {
  // Clockwise, with coordinates whose steps round: the ring's turning points
  // through the calculator's own computation.
  const double xs[] = {512345.67, 512300.01, 512289.99, 512350.5};
  const double ys[] = {5512345.67, 5512399.95, 5512320.03, 5512311.11};
  double expected = std::fabs(contour_area<store_double>(xs, ys, 4));
  WktArea area = area_of(
      "POLYGON ((512345.67 5512345.67, 512300.01 5512399.95, 512289.99 5512320.03, "
      "512350.5 5512311.11, 512345.67 5512345.67))");
  EXPECT_EQ(area.square_metres, expected);
  // A degenerate ring: +0.0, where the calculator shows -0.0.
  WktArea degenerate = area_of("POLYGON ((1 1, 2 2, 3 3, 1 1))");
  EXPECT_EQ(degenerate.fault, nullptr);
  EXPECT_FALSE(std::signbit(degenerate.square_metres));
}

TEST(Wkt, FaultsOfAGeometry) {
  const struct {
    const char* geometry;
    const char* fault;
    uint64_t points;
  } cases[] = {
      {"LINESTRING (0 0, 1 1)", "Not a polygon", 0},
      {"POLYGONS ((0 0, 1 0, 0 0))", "Not a polygon", 0},
      {"POLYGON ((0 0, 1 0, 1 1))", "Ring of fewer than 4 positions", 3},
      {"POLYGON ((0 0))", "Ring of fewer than 4 positions", 1},
      {"POLYGON ((0 0, 1 1, 0 0))", "Ring of fewer than 4 positions", 3},
      {"POLYGON ((5 5, 5 5))", "Ring of fewer than 4 positions", 2},
      {"POLYGON ((0 0, 0 1, 1 1, 0 0), (0 0, 1 1, 0 0))", "Ring of fewer than 4 positions", 6},
      {"POLYGON ((0 0, 1 0, 1 1, 0 1))", "Ring not closed", 4},
      {"POLYGON ((0 0, 1 0, 1 1, 0 0)", "Malformed WKT", 3},
      {"POLYGON ((0 0, 1 0, 1 1, 0 0))) x", "Malformed WKT", 3},
      {"POLYGON (0 0, 1 0)", "Malformed WKT", 0},
      {"POLYGON ((0, 1 0))", "Malformed WKT", 0},
      {"POLYGON ((0 0 1 2 3, 1 0, 0 0))", "Malformed WKT", 1},
      // The points read whole before the one at fault.
      {"POLYGON ((0 0, 1 x, 0 0))", "Invalid numeric input", 1},
      {"POLYGON ((0 0, 1,5 0, 0 0))", "Malformed WKT", 1},
      {"POLYGON ((0 0, 1e400 0, 0 0))", "Floating point overflow", 1},
      {"POLYGON ((0 0, 0 1, 1 1, 0 0), (0 0, 0 1, 1 1e400, 1 0, 0 0))", "Floating point overflow",
       5},
      {"POLYGON ((0 0, 1e9999 0, 0 1e9999, 0 0))", "Invalid floating point operation", 3},
      {"POLYGON ((0 0, 1e300 0, 1e300 1e300, 0 0))", "Floating point overflow", 3},
      {"MULTIPOLYGON ((0 0, 1 0, 0 0))", "Malformed WKT", 0},
      {"", "No geometry", 0},
      {"  ", "No geometry", 0},
  };
  for (const auto& c : cases) {
    WktArea area = area_of(c.geometry);
    EXPECT_STREQ(area.fault, c.fault) << c.geometry;
    EXPECT_EQ(area.points, c.points) << c.geometry;
  }
}

TEST(Wkt, CollectionsNestedTooDeepAreMalformedNotFollowed) {
  const std::string polygon = "POLYGON ((0 0, 10 0, 10 10, 0 0))";
  auto nested = [&](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "GEOMETRYCOLLECTION (";
    return text + polygon + std::string(depth, ')');
  };
  EXPECT_EQ(area_of(nested(64)).fault, nullptr);
  EXPECT_EQ(area_of(nested(64)).square_metres, 50);
  EXPECT_STREQ(area_of(nested(65)).fault, "Malformed WKT");
  EXPECT_STREQ(area_of(nested(1000000)).fault, "Malformed WKT");
  EXPECT_STREQ(area_of("GEOMETRYCOLLECTION (POINT (1 2)").fault, "Malformed WKT");
  EXPECT_STREQ(area_of("GEOMETRYCOLLECTION (LINESTRING ((0 0, 1 1)").fault, "Malformed WKT");
  EXPECT_STREQ(area_of("GEOMETRYCOLLECTION (POINT (1 2))").fault, "Not a polygon");
}

TEST(Wkt, AGeometryEndsAtItsFieldsEnd) {
  // The byte after the field is a comma: it must not continue the ring.
  const std::string line = "POLYGON ((0 0, 1 0, 1 1, 0 0,x";
  Extended::start();
  CoordinateRange range;
  WktArea area = wkt_area(std::string_view(line).substr(0, line.size() - 2), 1000, range);
  EXPECT_STREQ(area.fault, "Malformed WKT");
  EXPECT_EQ(area.points, 4u);
}

TEST(Wkt, TooManyPointsCountsTurningPointsOfAllRings) {
  EXPECT_EQ(area_of("POLYGON ((0 0, 1 0, 1 1, 0 0))", 3).fault, nullptr);
  WktArea square = area_of("POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))", 3);
  EXPECT_STREQ(square.fault, "Too many points");
  EXPECT_EQ(square.points, 4u);
  EXPECT_STREQ(area_of("POLYGON ((0 0, 1 0, 1 1, 0 0), (0 0, 1 0, 1 1, 0 0))", 3).fault,
               "Too many points");
}

TEST(Wkt, GeometryFieldIsTheFirstThatHoldsAGeometry) {
  const struct {
    std::vector<std::string_view> fields;
    long index;
  } cases[] = {
      {{"7", "MultiPolygon (((0 0)))", "POLYGON ((0 0))"}, 1},
      {{"id", "wkt"}, -1},
      {{"polygon_id", "x"}, -1},
      {{"polygon", "x"}, -1},
      {{"a", "polygon((0 0,1 0,0 0))"}, 1},
      {{"MULTIPOLYGON ZM EMPTY"}, 0},
      {{"1", "LINESTRING (0 0, 1 1)"}, 1},
      {{"1", "point z empty"}, 1},
      {{"Point Mary", "Tin roof", "Triangle", "POINTS (1 2)"}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(geometry_field(c.fields), c.index) << c.fields[0];
}

}  // namespace
