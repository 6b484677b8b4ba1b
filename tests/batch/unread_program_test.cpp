// End to end: the kinds of file contour-areas does not read (tests/batch/
// unread, by its make-fixtures: GDAL's KML, GML, FlatGeobuf, DXF and
// Shapefile files, archives, UTF-16 and binary data) are each named as the
// file's fault, exit status 2, with what to do instead; and the text that
// resembles them but reads still reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folder.h"
#include "program.h"

namespace {

std::string fixture(const std::string& name) {
  std::ifstream file(CONTOUR_AREA_TEST_DATA "/unread/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

struct UnreadCase {
  std::string fixture;
  std::string name;     // what it is called when read ("" for the fixture's own)
  std::string message;  // after "contour-areas: NAME: "
};

const std::string gpkg = " is not read: convert it with 'ogr2ogr -f GPKG ";

const UnreadCase unread_cases[] = {
    {"parcels.kml", "", "KML" + gpkg + "parcels.gpkg parcels.kml'"},
    {"parcels.gml", "", "GML" + gpkg + "parcels.gpkg parcels.gml'"},
    // Content decides, not the name; and no output named as the input.
    {"parcels.gml", "parcels.gpkg", "GML" + gpkg + "parcels-converted.gpkg parcels.gpkg'"},
    {"parcels.fgb", "", "FlatGeobuf" + gpkg + "parcels.gpkg parcels.fgb'"},
    {"parcels.fgb", "data", "FlatGeobuf" + gpkg + "data.gpkg data'"},
    {"parcels.dxf", "", "DXF" + gpkg + "parcels.gpkg parcels.dxf'"},
    {"parcels.parquet", "", "GeoParquet" + gpkg + "parcels.gpkg parcels.parquet'"},
    {"parcels.shp.xml", "metadata.xml",
     "XML" + gpkg + "metadata.gpkg metadata.xml', if GDAL reads its kind"},
    {"parcels.shp.xml", "", "a Shapefile's .shp.xml holds its metadata, not its shapes: name 'parcels.shp'"},
    {"parcels.zip", "", "a ZIP archive is not read: unzip it and name the file in it (a Shapefile's .shp)"},
    {"empty.zip", "", "a ZIP archive is not read: unzip it and name the file in it (a Shapefile's .shp)"},
    {"parcels.xlsx", "", "an Office document is not read: save its sheet as CSV, with a WKT geometry field or X and Y fields, and name that"},
    {"parcels.xlsx", "book.zip", "an Office document is not read: save its sheet as CSV, with a WKT geometry field or X and Y fields, and name that"},
    {"parcels.csv.gz", "", "gzip-compressed data is not read: decompress it first: 'gunzip -c parcels.csv.gz | contour-areas'"},
    {"parcels-utf16.txt", "", "UTF-16 text is not read: save it as UTF-8 ('iconv -f UTF-16 -t UTF-8', or CSV UTF-8 in a spreadsheet)"},
    {"parcels-utf16be.txt", "", "UTF-16 text is not read: save it as UTF-8 ('iconv -f UTF-16 -t UTF-8', or CSV UTF-8 in a spreadsheet)"},
    {"parcels.shx", "", "a Shapefile's .shx is read with its .shp: name 'parcels.shp'"},
    {"parcels.shx", "LOTS.SHX", "a Shapefile's .shx is read with its .shp: name 'LOTS.shp'"},
    {"parcels.dbf", "", "a Shapefile's .dbf is read with its .shp: name 'parcels.shp'"},
    {"parcels.dbf", "table.dat", "a dBASE table is not read: a Shapefile's .dbf is read with its .shp: name the .shp"},
    {"parcels.prj", "", "a Shapefile's .prj is read with its .shp: name 'parcels.shp'"},
    {"parcels.prj", "crs.txt", "a CRS in WKT is not read: a Shapefile's .prj is read with its .shp: name the .shp"},
    {"binary.dat", "", "binary data is not read: a NUL byte in its first KiB, and no kind of file read here"},
};

TEST(BatchUnread, EachKindIsNamedAsTheFilesFault) {
  for (const UnreadCase& c : unread_cases) {
    std::string name = c.name.empty() ? c.fixture : c.name;
    Folder folder;
    folder.write(name, fixture(c.fixture));
    Outcome run = run_program(contour_areas({name}, folder.path()), "");
    EXPECT_EQ(run.err, "contour-areas: " + name + ": " + c.message + "\n") << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.status, 2) << name;
  }
}

// Named as a kind not read, a file whose bytes are not that kind's is read
// as text; when that gives no contour, or its first fails, the name tells
// after its lines: once more, a file that reads is read.
TEST(BatchUnread, AFileNamedAsAKindNotReadThatReadsToNoAvail) {
  const struct {
    std::string name, input, out, message;  // message "": none, the status 0
  } cases[] = {
      {"parcels.kml", "1 x\n", "1\t1\tInvalid numeric input\n", "KML" + gpkg + "parcels.gpkg parcels.kml'"},
      {"parcels.prj", "", "", "a Shapefile's .prj is read with its .shp: name 'parcels.shp'"},
      {"parcels.dbf", "\n\n", "", "a Shapefile's .dbf is read with its .shp: name 'parcels.shp'"},
      {"notes.XML", "# notes\n", "", "XML" + gpkg + "notes.gpkg notes.XML', if GDAL reads its kind"},
      {"parcels.shp.xml", "", "", "a Shapefile's .shp.xml holds its metadata, not its shapes: name 'parcels.shp'"},
      {"lots.kml", "0 0\n100 0\n100 100\n0 100\n", "1\t4\t1.00000\n", ""},
      {"lots.gz", "0 0\n100 0\n100 100\n0 100\n\nx\n", "1\t4\t1.00000\n2\t1\tMissing Y field\n", ""},
      {"lots.txt", "", "", ""},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.write(c.name, c.input);
    Outcome run = run_program(contour_areas({c.name}, folder.path()), "");
    EXPECT_EQ(run.out, c.out) << c.name;
    std::vector<std::string> err = lines_of(run.err);
    if (c.message.empty()) {
      EXPECT_EQ(run.err.find("not read"), std::string::npos) << run.err;
      EXPECT_EQ(run.status, c.out.find("Missing") == std::string::npos ? 0 : 1) << c.name;
    } else {
      ASSERT_FALSE(err.empty()) << c.name;
      EXPECT_EQ(err.back(), "contour-areas: " + c.name + ": " + c.message) << c.name;
      EXPECT_EQ(run.status, 2) << c.name;
    }
  }
}

// On standard input there is no name: the content alone decides (no .shx,
// whose bytes are a .shp's), and no command names a file.
TEST(BatchUnread, StandardInputIsToldByItsContent) {
  const struct {
    std::string fixture, message;
  } cases[] = {
      {"parcels.kml", "KML is not read: convert it to a GeoPackage with ogr2ogr"},
      {"parcels.csv.gz", "gzip-compressed data is not read: decompress it first (gunzip -c)"},
      {"parcels.dbf", "a dBASE table is not read: a Shapefile's .dbf is read with its .shp: name the .shp"},
      {"parcels.prj", "a CRS in WKT is not read: a Shapefile's .prj is read with its .shp: name the .shp"},
      {"parcels.zip", "a ZIP archive is not read: unzip it and name the file in it (a Shapefile's .shp)"},
  };
  for (const auto& c : cases) {
    Outcome run = run_program(contour_areas({}), fixture(c.fixture));
    EXPECT_EQ(run.err, "contour-areas: -: " + c.message + "\n") << c.fixture;
    EXPECT_EQ(run.out, "") << c.fixture;
    EXPECT_EQ(run.status, 2) << c.fixture;
  }
}

// A Shapefile named without its .shp: the file named is not there, NAME.shp
// is, and the message says so after the system's own.
TEST(BatchUnread, AShapefileNamedWithoutItsShpPointsToIt) {
  Folder folder;
  Outcome missing = run_program(contour_areas({"parcels"}, folder.path()), "");
  ASSERT_EQ(missing.status, 2);
  ASSERT_EQ(missing.err.rfind("contour-areas: parcels: ", 0), 0u) << missing.err;
  folder.write("parcels.shp", fixture("parcels.shx"));
  Outcome run = run_program(contour_areas({"parcels"}, folder.path()), "");
  std::string base = missing.err.substr(0, missing.err.size() - 1);
  EXPECT_EQ(run.err, base + ": a Shapefile is named with its .shp: name 'parcels.shp'\n");
  EXPECT_EQ(run.status, 2);
  // A name with an extension, or one whose .shp is not there, is as before.
  Outcome other = run_program(contour_areas({"lots"}, folder.path()), "");
  EXPECT_EQ(other.err, "contour-areas: lots: " + missing.err.substr(24));
  Outcome dotted = run_program(contour_areas({"parcels.csv"}, folder.path()), "");
  EXPECT_EQ(dotted.err, "contour-areas: parcels.csv: " + missing.err.substr(24));
}

// Text that begins as those kinds' would, but reads: a point list whose
// first field is 0 (as a DXF's first line, and the version byte '0' of a
// dBASE table), a comment naming PROJCS, and -f over the content.
TEST(BatchUnread, TextLikeThemStillReads) {
  const struct {
    std::vector<std::string> arguments;
    std::string input, out;
  } cases[] = {
      {{}, "0 0\n100 0\n100 100\n0 100\n", "1\t4\t1.00000\n"},
      {{}, "0\t0\n100\t0\n100\t100\n0\t100\n", "1\t4\t1.00000\n"},
      {{}, "# PROJCS[\"x\"]\n0 0\n100 0\n100 100\n0 100\n", "1\t4\t1.00000\n"},
      {{}, "# <kml> \xE9t\xE9\n0 0\n100 0\n100 100\n0 100\n", "1\t4\t1.00000\n"},
  };
  for (const auto& c : cases) {
    Outcome run = run_program(contour_areas(c.arguments), c.input);
    EXPECT_EQ(run.out, c.out) << c.input;
    EXPECT_EQ(run.err, "") << c.input;
    EXPECT_EQ(run.status, 0) << c.input;
  }
  // A first line that fails, whose bytes could begin a dBASE header (the
  // version byte '0', a month and a day of LFs), and a header field
  // "PAR1": not refused, the rest is read.
  const struct {
    std::string name, input, out;
  } near = {"lots.txt", "0 \n\n0 0\n100 0\n100 100\n0 100\n\n0 0\n0 100\n100 100\n100 0\n",
             "1\t1\tMissing Y field\n2\t4\t1.00000\n3\t4\t-1.00000\n"},
    header = {"lots.parquet.txt", "PAR1,east,north\nA,0,0\nA,100,0\nA,100,100\nA,0,100\n",
              "1\t4\t1.00000\n"};
  for (const auto& c : {near, header}) {
    Folder folder;
    folder.write(c.name, c.input);
    Outcome run = run_program(contour_areas({c.name}, folder.path()), "");
    EXPECT_EQ(run.out, c.out) << c.input;
    EXPECT_EQ(run.err.find("not read"), std::string::npos) << run.err;
    EXPECT_NE(run.status, 2) << c.input;
  }
  // Forced as a kind that is read, the content is not told: read as that.
  Outcome forced = run_program(contour_areas({"-f", "points"}), fixture("parcels.kml"));
  EXPECT_EQ(forced.status, 1) << forced.err;
  EXPECT_NE(forced.out, "");
}

}  // namespace
