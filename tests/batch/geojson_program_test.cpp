// End to end: contour-areas on the GeoJSON files GDAL's ogr2ogr wrote
// (tests/batch/geojson, by its make-fixtures) against the same features as
// WKT: the same lines, faults at the lines of their features, the crs
// member's warning and the exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folder.h"
#include "program.h"

namespace {

std::string fixture(const std::string& name) {
  std::ifstream file(CONTOUR_AREA_TEST_DATA "/geojson/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// The fixture, copied into a folder of its own, read there by name.
Outcome run_on(const std::string& name, std::vector<std::string> options) {
  Folder folder;
  folder.write(name, fixture(name));
  options.push_back(name);
  return run_program(contour_areas(std::move(options), folder.path()), "");
}

// The reason of each "NAME:LINE: reason" on standard error, in order, each
// checked against the line it names: a null geometry's (in GeoJSON, or an
// empty WKT field), or a point's; anything else there is returned whole.
std::vector<std::string> faults(const std::string& name, const Outcome& run) {
  std::vector<std::string> reasons, lines = lines_of(fixture(name));
  for (const std::string& message : lines_of(run.err)) {
    size_t colon = message.find(": ", name.size() + 1);
    if (message.rfind(name + ":", 0) != 0 || colon == std::string::npos) {
      reasons.push_back(message);
      continue;
    }
    size_t line = std::stoul(message.substr(name.size() + 1));
    std::string reason = message.substr(colon + 2);
    reasons.push_back(reason);
    if (line < 1 || line > lines.size()) {
      ADD_FAILURE() << message;
      continue;
    }
    const std::string& text = lines[line - 1];
    if (reason == "No geometry") {
      EXPECT_TRUE(text.find("\"geometry\": null") != std::string::npos || text.rfind(",", 0) == 0)
          << message << ": " << text;
    } else if (reason == "Not a polygon") {
      EXPECT_TRUE(text.find("Point") != std::string::npos ||
                  text.find("POINT") != std::string::npos)
          << message << ": " << text;
    }
  }
  return reasons;
}

const std::vector<std::string> fixture_faults = {"No geometry", "Not a polygon"};

// The rows of features with an area: the source has five.
size_t measured(const Outcome& run) {
  size_t count = 0;
  for (const std::string& row : lines_of(run.out))
    count += row.find_first_not_of("0123456789.-", row.rfind('\t') + 1) == std::string::npos;
  return count;
}

TEST(BatchGeoJson, SameAsWkt) {
  // In degrees: the WKT source, and GDAL's GeoJSON, CRS84 GeoJSON and
  // sequences of it.
  Outcome wkt = run_on("polygons.csv", {"-u", "deg", "-i", "name"});
  EXPECT_EQ(lines_of(wkt.out).size(), 7u) << wkt.out;
  EXPECT_EQ(measured(wkt), 5u) << wkt.out;
  EXPECT_EQ(faults("polygons.csv", wkt), fixture_faults);
  EXPECT_EQ(wkt.status, 1);
  for (const char* name : {"polygons.geojson", "polygons-crs84.geojson", "polygons.geojsonl",
                           "polygons.geojsons"}) {
    SCOPED_TRACE(name);
    Outcome json = run_on(name, {"-i", "name"});
    EXPECT_EQ(json.out, wkt.out);
    EXPECT_EQ(faults(name, json), fixture_faults);
    EXPECT_EQ(json.status, 1);
  }
  // In metres: the projected layer and its WKT twin.
  Outcome utm_wkt = run_on("polygons-utm33.csv", {"-i", "name"});
  EXPECT_EQ(measured(utm_wkt), 5u) << utm_wkt.out;
  EXPECT_EQ(faults("polygons-utm33.csv", utm_wkt), fixture_faults);
  EXPECT_EQ(utm_wkt.status, 1);
  Outcome utm_json = run_on("polygons-utm33.geojson", {"-u", "m", "-i", "name"});
  EXPECT_EQ(utm_json.out, utm_wkt.out);
  EXPECT_EQ(faults("polygons-utm33.geojson", utm_json), fixture_faults);
  EXPECT_EQ(utm_json.status, 1);
}

// The projected areas are those on the ellipsoid scaled by the square of
// the transverse Mercator's scale factor, 0.9996 on the central meridian
// (15 E), near which the lots lie: a check of the areas in degrees that
// owes nothing to the reader.
TEST(BatchGeoJson, ProjectedAreasAreTheDegreesScaled) {
  std::vector<std::string> degrees = lines_of(run_on("polygons.geojson", {"-i", "name"}).out);
  std::vector<std::string> metres =
      lines_of(run_on("polygons-utm33.geojson", {"-u", "m", "-i", "name"}).out);
  ASSERT_EQ(degrees.size(), metres.size());
  size_t compared = 0;
  for (size_t i = 0; i < degrees.size(); ++i) {
    EXPECT_EQ(metres[i].substr(0, metres[i].find('\t')),
              degrees[i].substr(0, degrees[i].find('\t')));  // the same lot
    std::string a = degrees[i].substr(degrees[i].rfind('\t') + 1);
    std::string b = metres[i].substr(metres[i].rfind('\t') + 1);
    if (a.find_first_not_of("0123456789.") != std::string::npos) continue;  // a fault
    double ratio = std::stod(b) / std::stod(a);
    EXPECT_GT(ratio, 0.9991) << degrees[i] << " / " << metres[i];
    EXPECT_LT(ratio, 0.9993) << degrees[i] << " / " << metres[i];
    ++compared;
  }
  EXPECT_EQ(compared, 5u);
}

TEST(BatchGeoJson, CrsMemberOfAProjectedLayer) {
  const std::string name = "polygons-utm33.geojson";
  // Read as degrees, as GeoJSON is: one warning naming the CRS, and every
  // polygon's northing a latitude out of range.
  Outcome run = run_on(name, {});
  std::vector<std::string> reasons = faults(name, run);
  ASSERT_FALSE(reasons.empty());
  EXPECT_EQ(reasons[0].rfind("contour-areas: " + name + ": warning: ", 0), 0u) << reasons[0];
  EXPECT_NE(reasons[0].find("'urn:ogc:def:crs:EPSG::32633'"), std::string::npos) << reasons[0];
  EXPECT_EQ(std::vector<std::string>(reasons.begin() + 1, reasons.end()),
            (std::vector<std::string>{"Latitude out of range", "Latitude out of range",
                                      "Latitude out of range", "No geometry", "Not a polygon",
                                      "Latitude out of range", "Latitude out of range"}));
  EXPECT_EQ(run.status, 1);
  // -q silences it; -u or -e say the units, so there is none to give.
  for (std::vector<std::string> options :
       {std::vector<std::string>{"-q"}, {"-u", "m"}, {"-e", "WGS84"}, {"-u", "deg"}}) {
    Outcome quiet = run_on(name, options);
    EXPECT_EQ(quiet.err.find("warning"), std::string::npos) << options[0] << ": " << quiet.err;
    EXPECT_EQ(quiet.status, 1) << options[0];
  }
}

// Values read past, whatever they hold, and coordinates beyond the double
// range, among many features: every feature read, in order, and the same
// bytes whatever the number of threads.
TEST(BatchGeoJson, ValuesReadPastTheSameForEveryJobCount) {
  const std::string square = R"({"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,100],[0,0]]]})";
  const std::string long_text(1500000, 'x');
  std::string file = "{\"type\":\"FeatureCollection\",\"features\":[\n";
  const size_t features = 400;
  for (size_t i = 0; i < features; ++i) {
    if (i > 0) file += ",\n";
    std::string properties = R"({"n":)" + std::to_string(i) + "}";
    std::string members;
    switch (i % 5) {
      case 1: properties = R"({"big":1e400,"small":-1e-400})"; break;
      case 2: members = R"("id":1e400,)"; break;
      case 3: properties = "{\"note\":\"" + long_text + "\"}"; break;
      case 4:
        if (i % 10 == 4) members = "\"id\":\"" + long_text + "\",";
        break;
    }
    std::string geometry = i % 7 == 6 ? R"({"type":"Polygon","coordinates":[[[0,0],[1e400,0],[100,100],[0,0]]]})"
                                      : square;
    file += R"({"type":"Feature",)" + members + R"("properties":)" + properties +
            R"(,"geometry":)" + geometry + "}";
  }
  file += "\n]}\n";
  Folder folder;
  folder.write("lots.geojson", file);
  Outcome one = run_program(contour_areas({"-u", "m", "-j", "1", "lots.geojson"}, folder.path()), "");
  std::vector<std::string> rows = lines_of(one.out);
  ASSERT_EQ(rows.size(), features) << one.err;
  size_t overflows = 0, too_long = 0;
  for (size_t i = 0; i < features; ++i) {
    SCOPED_TRACE(rows[i]);
    std::string id = i % 5 == 2 ? "1e400" : std::to_string(i + 1);
    EXPECT_EQ(rows[i].rfind(id + "\t", 0), 0u);
    // The id and the coordinates lie on one line: the feature's own fault
    // is told first.
    if (i % 10 == 4) {
      EXPECT_NE(rows[i].find("Value too long"), std::string::npos);
      ++too_long;
    } else if (i % 7 == 6) {
      EXPECT_NE(rows[i].find("Floating point overflow"), std::string::npos);
      ++overflows;
    } else {
      EXPECT_EQ(rows[i].substr(rows[i].find('\t')), "\t4\t1.00000");
    }
  }
  EXPECT_EQ(lines_of(one.err).size(), overflows + too_long) << one.err;
  EXPECT_EQ(one.status, 1);
  for (const char* jobs : {"2", "4"}) {
    Outcome many = run_program(contour_areas({"-u", "m", "-j", jobs, "lots.geojson"}, folder.path()), "");
    EXPECT_EQ(many.out, one.out) << "-j " << jobs;
    EXPECT_EQ(many.err, with_jobs_note(one.err, std::stoi(jobs))) << "-j " << jobs;
    EXPECT_EQ(many.status, one.status) << "-j " << jobs;
  }
}

}  // namespace
