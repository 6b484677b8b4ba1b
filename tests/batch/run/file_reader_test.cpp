// Files: the kind told from the content, point lists contour by contour, WKT
// feature by feature, with the line each fault lies in.
#include "file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "area.h"
#include "planar_measure.h"
#include "recorder.h"

namespace {

Recorder record(const std::string& file, const ReadOptions& options = {}) {
  Extended::start();
  Recorder recorder;
  PlanarMeasure measure(recorder, Units::Metres);
  FileReader reader(
      options,
      [&](const Layout& layout) -> Measure& {
        recorder.degrees = layout.degrees;
        return measure;
      },
      recorder);
  size_t start = 0;
  while (start < file.size()) {
    size_t lf = file.find('\n', start);
    if (lf == std::string::npos) lf = file.size();
    reader.line(std::string_view(file).substr(start, lf - start));
    start = lf + 1;
  }
  reader.finish();
  return recorder;
}

std::vector<std::string> read(const std::string& file, const ReadOptions& options = {}) {
  return record(file, options).lines;
}

using Lines = std::vector<std::string>;

struct FileCase {
  const char* name;
  std::string file;
  ReadOptions options;
  Lines expected;
};

TEST(PointList, ContoursEndAtBlankLinesAndTheEnd) {
  EXPECT_EQ(read("0 0\n100 0\n100 100\n0 100\n\n \n\n0 100\n100 100\n100 0\n0 0"),
            (Lines{"#1 4 1.00000", "#2 4 -1.00000"}));
  EXPECT_EQ(read("\n\n5 5\n"), (Lines{"#1 1 -0.00000"}));
  EXPECT_EQ(read(""), Lines{});
  EXPECT_EQ(read("# only a comment\n\n"), Lines{});
}

TEST(PointList, LayoutsOfRealFiles) {
  const FileCase cases[] = {
      {"CR LF and a byte-order mark", "\xEF\xBB\xBF" "0 0\r\n1 0\r\n1 1\r\n0 1\r\n", {},
       {"#1 4 0.00010"}},
      {"comments do not end a contour", "# survey\n0 0\n# mid\n100 0\n100 100\n0 100\n", {},
       {"#1 4 1.00000"}},
      {"decimal commas with semicolons", "0;0\n100,0;0\n100;100,0\n0;100\n", {},
       {"#1 4 1.00000"}},
      {"comma and blanks", "0, 0\n100, 0\n100, 100\n0, 100\n", {}, {"#1 4 1.00000"}},
      {"decimal commas with blanks", "0 0\n100,0 0\n100 100,0\n0 100\n",
       {.separator = Separator::Blanks, .separator_forced = true}, {"#1 4 1.00000"}},
      {"a header, fields by name",
       "point,easting,northing,elevation,code\n1,0,0,5,A\n2,100,0,5,A\n3,100,100,5,A\n4,0,100,5,A\n",
       {.x_field = {"easting", 0}, .y_field = {"northing", 0}}, {"#1 4 1.00000"}},
      {"a header told from its letters", "x y\n0 0\n100 0\n100 100\n0 100\n", {},
       {"#1 4 1.00000"}},
      {"a header of capital letters", "A B\n0 0\n100 0\n100 100\n0 100\n", {},
       {"#1 4 1.00000"}},
      {"a header of small letters", "a b\n0 0\n100 0\n100 100\n0 100\n", {},
       {"#1 4 1.00000"}},
      {"no header: a fault, not a name", "1.2.3 0\n0 0\n", {},
       {"#1 2 Invalid numeric input @1"}},
      {"fields by number", "1\t0\t0\n2\t100\t0\n3\t100\t100\n",
       {.x_field = {"", 2}, .y_field = {"", 3}}, {"#1 3 0.50000"}},
      {"grouped by an id field", "a 0 0\na 1 0\na 1 1\nb 0 0\nb 0 1\nb 1 1\n\nb 5 5\n",
       {.x_field = {"", 2}, .y_field = {"", 3}, .id_field = {"", 1}},
       {"a 3 0.00005", "b 3 -0.00005", "b 1 -0.00000"}},
      {"a header forced", "10 10\n0 0\n1 0\n1 1\n", {.header = 1}, {"#1 3 0.00005"}},
      {"a NUL byte is no blank", std::string("0 0\n\0\n1 1\n", 9), {},
       {"#1 3 Missing Y field @2"}},
      {"a header forced away", "x 0\n1 0\n", {.header = 0}, {"#1 2 Invalid numeric input @1"}},
      {"a decimal comma and an exponent: a point, not a header", "1,0e2;0\n100;100\n0;100\n0;0\n",
       {}, {"#1 4 1.00000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.file, c.options), c.expected) << c.name;
}

TEST(PointList, AFaultKeepsItsContoursLineAndNamesItsLine) {
  const std::string file =
      "0 0\n1 0\n1 1\n\n"      // 1: fine
      "0 0\n1\n1 1\n\n"        // 2: line 6 has no Y
      "0 0\n1 0 x\n5;5 0\n\n"  // 3: line 11, "5;5", is not a number
      "1e400 0\n0 0\n\n"       // 4: line 13 beyond the double range
      "1e300 0\n0 1e300\n1e300 1e300\n\n"  // 5: the sum overflows: the first line, 16
      "1e9999 0\n0 0\n\n"      // 6: infinity minus infinity
      "0 0\n1 0\n1 1\n";       // 7: fine
  EXPECT_EQ(read(file), (Lines{
                            "#1 3 0.00005",
                            "#2 3 Missing Y field @6",
                            "#3 3 Invalid numeric input @11",
                            "#4 2 Floating point overflow @13",
                            "#5 3 Floating point overflow @16",
                            "#6 2 Invalid floating point operation @20",
                            "#7 3 0.00005",
                        }));
}

TEST(PointList, TooManyPointsIsAFaultOfThatContourOnly) {
  ReadOptions options;
  options.max_points = 3;
  EXPECT_EQ(read("0 0\n1 0\n1 1\n0 1\n\n0 0\n1 0\n1 1\n", options),
            (Lines{"#1 4 Too many points @4", "#2 3 0.00005"}));
}

TEST(PointList, NamedFieldsNeedAHeaderThatHasThem) {
  ReadOptions options;
  options.x_field = {"east", 0};
  EXPECT_EQ(read("x,y\n0,0\n", options), (Lines{"file: no field named 'east' in the header (the fields: 'x', 'y')"}));
  options.header = 0;
  EXPECT_EQ(read("0,0\n", options), (Lines{"file: fields are named but there is no header line"}));
}

TEST(PointList, SameDigitsAsTheCalculatorsTables) {
  const double xs[] = {512345.67, 512300.01, 512289.99, 512350.5};
  const double ys[] = {5512345.67, 5512399.95, 5512320.03, 5512311.11};
  char text[real_text_max];
  std::string field(text, format_real(hectares(contour_area<store_double>(xs, ys, 4)), text));
  EXPECT_EQ(read("512345.67 5512345.67\n512300.01 5512399.95\n512289.99 5512320.03\n"
                 "512350.5 5512311.11\n"),
            (Lines{"#1 4 " + field.substr(field.find_first_not_of(' '))}));
}

// A header that names the X and Y taken longitude and latitude says the
// file is in degrees, whether they were picked by name or by -x and -y.
TEST(PointList, AHeaderOfLongitudeAndLatitudeMeansDegrees) {
  auto field = [](const char* name) { return FieldChoice{name, 0}; };
  ReadOptions by_names, by_numbers, swapped;
  by_names.x_field = field("lon");
  by_names.y_field = field("lat");
  by_numbers.x_field.number = 2;
  by_numbers.y_field.number = 3;
  swapped.x_field.number = 2;
  swapped.y_field.number = 1;
  const struct {
    const char* file;
    ReadOptions options;
    bool degrees;
  } cases[] = {
      {"lon,lat\n1,2\n", {}, true},
      {"Longitude;Latitude\n1;2\n", {}, true},
      {"id,lat,lng\n7,2,1\n", {}, true},       // picked by name, in another order
      {"lon,lat,x,y\n1,2,3,4\n", {}, false},   // x and y come first
      {"x,y\n1,2\n", {}, false},
      {"1,2\n3,4\n", {}, false},               // no header
      {"lon,lat\n1,2\n", by_names, true},
      {"id,long,latitude\n7,1,2\n", by_numbers, true},
      {"lat,lon\n2,1\n", swapped, true},
      {"lat,lon\n2,1\n", by_numbers, false},   // field 3 is not there
      {"id,lon,lat\n7,1,2\n", swapped, false}, // X is lon, but Y is the id
      {"id;POLYGON ((0 0, 1 0, 1 1, 0 0))\n", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(record(c.file, c.options).degrees, c.degrees) << c.file;
}

TEST(WktFile, KindAndLayoutToldFromTheContent) {
  const FileCase cases[] = {
      {"a header, ids first",
       "id,wkt\n7,\"POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0))\"\n8,POLYGON EMPTY\n", {},
       {"7 4 1.00000", "8 0 0.00000"}},
      {"no header, geometry first, ids after",
       "\"POLYGON ((0 0, 100 0, 100 100, 0 0))\",p1\n", {}, {"p1 3 0.50000"}},
      {"geometry alone: ordinals", "POLYGON ((0 0, 100 0, 100 100, 0 0))\n\nPOLYGON EMPTY\n", {},
       {"#1 3 0.50000", "#2 0 0.00000"}},
      {"tabs, unquoted", "id\tgeom\n\"a\tb\"\tMULTIPOLYGON (((0 0, 100 0, 100 100, 0 0)))\n", {},
       {"a\tb 3 0.50000"}},
      {"an id field by name", "wkt;name;code\nPOLYGON ((0 0, 1 0, 1 1, 0 0));x;c9\n",
       {.id_field = {"code", 0}}, {"c9 3 0.00005"}},
      {"a fault names the feature's line",
       "id,wkt\n1,\"POLYGON ((0 0, 1 0, 1 1))\"\n2,\"LINESTRING (0 0, 1 1)\"\n3\n", {},
       {"1 3 Ring of fewer than 4 positions @2", "2 0 Not a polygon @3", "3 0 Missing geometry field @4"}},
      {"an id field by number that a line lacks: that feature's ordinal",
       "a;POLYGON ((0 0, 1 0, 1 1, 0 0));first\nb;POLYGON ((0 0, 1 0, 1 1, 0 0))\n",
       {.id_field = {"", 3}}, {"first 3 0.00005", "#2 3 0.00005"}},
      {"an id field named, but no header", "POLYGON ((0 0, 1 0, 1 1, 0 0));x\n",
       {.id_field = {"code", 0}}, {"file: fields are named but there is no header line"}},
      {"an id field named that the header lacks: no feature read after it",
       "id,wkt\n7,\"POLYGON ((0 0, 1 0, 1 1, 0 0))\"\n8,POLYGON EMPTY\n", {.id_field = {"code", 0}},
       {"file: no field named 'code' in the header (the fields: 'id', 'wkt')"}},
      {"a piece without the header", "9,\"POLYGON ((0 0, 1 0, 1 1, 0 0))\"\n", {},
       {"9 3 0.00005"}},
      {"a piece that begins with another geometry: no header, nothing lost",
       "4,\"POINT (1 2)\"\n5,\"POLYGON ((0 0, 1 0, 1 1, 0 0))\"\n", {},
       {"4 0 Not a polygon @1", "5 3 0.00005"}},
      {"only other geometries", "4;POINT (1 2)\n5;LINESTRING EMPTY\n", {},
       {"4 0 Not a polygon @1", "5 0 Not a polygon @2"}},
      {"forced to points", "id,wkt\n1,\"POLYGON ((0 0, 1 0, 1 1, 0 0))\"\n", {.format = format_named("points")},
       {"#1 1 Invalid numeric input @2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.file, c.options), c.expected) << c.name;
}

TEST(WktFile, AFirstLineTooLongIsAFeatureNotAHeader) {
  Recorder recorder;
  ReadOptions options;
  PlanarMeasure measure(recorder, Units::Metres);
  FileReader reader(options, [&](const Layout&) -> Measure& { return measure; }, recorder);
  reader.line({}, true);
  reader.line("8;POLYGON ((0 0, 1 0, 1 1, 0 0))");
  reader.finish();
  EXPECT_EQ(recorder.lines, (Lines{"#1 0 Line too long @1", "8 3 0.00005"}));
}

}  // namespace
