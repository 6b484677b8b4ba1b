// End to end: contour-areas on the Shapefiles and GeoPackages GDAL's ogr2ogr
// wrote (tests/batch/gis, by its make-fixtures) against their WKT twins: the
// same lines in the units their CRS gives, the note naming that CRS, -u and
// -e over it, the layers and their id prefixes, the ids decoded from the
// .dbf's encoding, and Z, M, big-endian and WAL files read as the plain one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "folder.h"
#include "program.h"

namespace {

namespace fs = std::filesystem;

const fs::path fixtures = CONTOUR_AREA_TEST_DATA "/gis";

// The fixture and the files beside it of the same name (its .dbf, .prj,
// .cpg), copied into the folder.
void copy_fixture(const Folder& folder, const std::string& name) {
  std::string stem = fs::path(name).stem().string();
  int copied = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fixtures))
    if (entry.path().stem() == stem) {
      fs::copy_file(entry.path(), fs::path(folder.path()) / entry.path().filename());
      ++copied;
    }
  ASSERT_GT(copied, 0) << name;
}

std::set<std::string> files_in(const Folder& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
    names.insert(entry.path().filename().string());
  return names;
}

// contour-areas with the arguments (the file last) in a folder holding that
// fixture, read by name; nothing may be left beside it (no .shx, -wal, -shm).
Outcome run_on(std::vector<std::string> arguments) {
  Folder folder;
  copy_fixture(folder, arguments.back());
  std::set<std::string> before = files_in(folder);
  Outcome run = run_program(contour_areas(std::move(arguments), folder.path()), "");
  EXPECT_EQ(files_in(folder), before);
  return run;
}

// The lines of a run on one of the fixtures' six features, the fourth with
// no geometry: six lines, five of them areas.
void expect_six_features(const Outcome& run) {
  std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out << run.err;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string area = lines[i].substr(lines[i].rfind('\t') + 1);
    if (i == 3) EXPECT_EQ(area, "No geometry");
    else EXPECT_EQ(area.find_first_not_of("0123456789."), std::string::npos) << lines[i];
  }
  EXPECT_EQ(run.status, 1);
}

const char utm33_note[] = ": CRS 'WGS_1984_UTM_Zone_33N': metres";
const char gpkg_utm33_note[] = ": CRS 'WGS 84 / UTM zone 33N': metres";
const char nad27_prj[] =
    "'GCS_North_American_1927' (degrees, on the ellipsoid Clarke_1866)";

// Each fixture (the file last of its arguments) against its twin: the same
// lines; and what it says on standard error, the null geometry's fault last.
struct TwinCase {
  std::vector<std::string> fixture, twin;
  std::vector<std::string> err;
};

const TwinCase twin_cases[] = {
    // The units of the CRS.
    {{"utm33.shp"}, {"-u", "m", "utm33.csv"},
     {std::string("contour-areas: utm33.shp") + utm33_note, "utm33.shp:4: No geometry"}},
    {{"ny-ftus.shp"}, {"-u", "us-ft", "ny-ftus.csv"},
     {"contour-areas: ny-ftus.shp: CRS 'NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet': "
      "US survey feet",
      "ny-ftus.shp:4: No geometry"}},
    {{"ft.shp"}, {"-u", "ft", "ft.csv"},
     {"contour-areas: ft.shp: CRS 'NAD_1983_StatePlane_Arizona_Central_FIPS_0202_Feet_Intl': feet",
      "ft.shp:4: No geometry"}},
    {{"wgs84.shp"}, {"-u", "deg", "wgs84.csv"},
     {"contour-areas: wgs84.shp: CRS 'GCS_WGS_1984': degrees, on the ellipsoid WGS_1984",
      "wgs84.shp:4: No geometry"}},
    {{"nad27.shp"}, {"-e", "Clarke1866", "nad27.csv"},
     {"contour-areas: nad27.shp: CRS 'GCS_North_American_1927': degrees, on the ellipsoid "
      "Clarke_1866",
      "nad27.shp:4: No geometry"}},
    {{"nad83.shp"}, {"-e", "GRS80", "nad83.csv"},
     {"contour-areas: nad83.shp: CRS 'GCS_North_American_1983': degrees, on the ellipsoid "
      "GRS_1980",
      "nad83.shp:4: No geometry"}},
    {{"noprj.shp"}, {"utm33.csv"},
     {"contour-areas: noprj.shp: no CRS: the coordinates are taken as metres",
      "noprj.shp:4: No geometry"}},
    {{"-l", "utm33", "layers.gpkg"}, {"-u", "m", "layers-utm33.csv"},
     {std::string("contour-areas: layers.gpkg:utm33") + gpkg_utm33_note,
      "layers.gpkg:utm33:4: No geometry"}},
    {{"-l", "ny_ftus", "layers.gpkg"}, {"-u", "us-ft", "layers-ny_ftus.csv"},
     {"contour-areas: layers.gpkg:ny_ftus: CRS 'NAD83 / New York Long Island (ftUS)': US survey "
      "feet",
      "layers.gpkg:ny_ftus:4: No geometry"}},
    {{"-l", "wgs84", "layers.gpkg"}, {"-u", "deg", "layers-wgs84.csv"},
     {"contour-areas: layers.gpkg:wgs84: CRS 'WGS 84': degrees, on the ellipsoid WGS 84",
      "layers.gpkg:wgs84:4: No geometry"}},
    {{"-l", "nad27", "layers.gpkg"}, {"-e", "Clarke1866", "layers-nad27.csv"},
     {"contour-areas: layers.gpkg:nad27: CRS 'NAD27': degrees, on the ellipsoid Clarke 1866",
      "layers.gpkg:nad27:4: No geometry"}},
    // Z, M, ZM, big-endian, another encoding and WAL: the plain polygons.
    {{"utm33-z.shp"}, {"utm33.csv"},
     {std::string("contour-areas: utm33-z.shp") + utm33_note, "utm33-z.shp:4: No geometry"}},
    {{"utm33-m.shp"}, {"utm33.csv"},
     {std::string("contour-areas: utm33-m.shp") + utm33_note, "utm33-m.shp:4: No geometry"}},
    {{"utm33-1252.shp"}, {"utm33.csv"},
     {std::string("contour-areas: utm33-1252.shp") + utm33_note, "utm33-1252.shp:4: No geometry"}},
    {{"-l", "utm33_zm", "layers.gpkg"}, {"layers-utm33.csv"},
     {std::string("contour-areas: layers.gpkg:utm33_zm") + gpkg_utm33_note,
      "layers.gpkg:utm33_zm:4: No geometry"}},
    {{"-l", "utm33_be", "layers.gpkg"}, {"layers-utm33.csv"},
     {std::string("contour-areas: layers.gpkg:utm33_be") + gpkg_utm33_note,
      "layers.gpkg:utm33_be:4: No geometry"}},
    {{"wal.gpkg"}, {"layers-utm33.csv"},
     {std::string("contour-areas: wal.gpkg:utm33") + gpkg_utm33_note,
      "wal.gpkg:utm33:4: No geometry"}},
    // -u and -e over the CRS, which a note says; -q silences notes.
    {{"-u", "ft", "utm33.shp"}, {"-u", "ft", "utm33.csv"},
     {"contour-areas: utm33.shp: the CRS 'WGS_1984_UTM_Zone_33N' (metres) is overridden: feet",
      "utm33.shp:4: No geometry"}},
    {{"-u", "m", "ny-ftus.shp"}, {"ny-ftus.csv"},
     {"contour-areas: ny-ftus.shp: the CRS "
      "'NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet' (US survey feet) is overridden: "
      "metres",
      "ny-ftus.shp:4: No geometry"}},
    {{"-e", "WGS84", "nad27.shp"}, {"-u", "deg", "nad27.csv"},
     {std::string("contour-areas: nad27.shp: the CRS ") + nad27_prj +
          " is overridden: degrees on the ellipsoid -e names",
      "nad27.shp:4: No geometry"}},
    {{"-u", "deg", "nad27.shp"}, {"-u", "deg", "nad27.csv"},
     {std::string("contour-areas: nad27.shp: the CRS ") + nad27_prj + " is overridden: degrees",
      "nad27.shp:4: No geometry"}},
    {{"-l", "utm33", "-u", "us-ft", "layers.gpkg"}, {"-u", "us-ft", "utm33.csv"},
     {"contour-areas: layers.gpkg:utm33: the CRS 'WGS 84 / UTM zone 33N' (metres) is overridden: "
      "US survey feet",
      "layers.gpkg:utm33:4: No geometry"}},
    {{"-u", "ft", "noprj.shp"}, {"-u", "ft", "utm33.csv"}, {"noprj.shp:4: No geometry"}},
    {{"-q", "-u", "ft", "utm33.shp"}, {"-u", "ft", "utm33.csv"}, {"utm33.shp:4: No geometry"}},
    {{"-q", "wgs84.shp"}, {"-u", "deg", "wgs84.csv"}, {"wgs84.shp:4: No geometry"}},
};

TEST(BatchGis, FixturesAgainstTheirTwins) {
  for (const TwinCase& c : twin_cases) {
    std::vector<std::string> fixture = c.fixture, twin = c.twin;
    fixture.insert(fixture.begin(), {"-i", "id"});
    twin.insert(twin.begin(), {"-i", "id"});
    SCOPED_TRACE(testing::PrintToString(fixture));
    Outcome read = run_on(fixture);
    Outcome wanted = run_on(twin);
    expect_six_features(wanted);
    EXPECT_EQ(read.out, wanted.out);
    EXPECT_EQ(lines_of(read.err), c.err);
    EXPECT_EQ(read.status, 1);
  }
}

// The units matter: the same numbers in other units are other areas.
TEST(BatchGis, TheCrsChangesTheAreas) {
  std::string metres = run_on({"-i", "id", "utm33.csv"}).out;
  for (std::vector<std::string> other :
       {std::vector<std::string>{"-i", "id", "-u", "ft", "utm33.shp"},
        {"-i", "id", "-u", "us-ft", "utm33.shp"}, {"-i", "id", "-l", "ny_ftus", "layers.gpkg"}}) {
    Outcome run = run_on(other);
    expect_six_features(run);
    EXPECT_NE(run.out, metres) << other[3];
  }
  // NAD27's Clarke 1866 against WGS 84: not the same areas.
  std::string clarke = run_on({"-i", "id", "nad27.shp"}).out;
  std::string wgs84 = run_on({"-i", "id", "-e", "WGS84", "nad27.shp"}).out;
  EXPECT_NE(clarke, wgs84);
}

// Several layers: each line's id after its layer's name, the layers in the
// order of gpkg_contents or of -l; one layer alone, no prefix; -H puts the
// file's name first.
TEST(BatchGis, LayersAndTheirPrefixes) {
  const std::vector<std::string> layers = {"utm33", "ny_ftus", "wgs84", "nad27", "utm33_zm",
                                           "utm33_be"};
  auto alone = [](const std::string& layer, const std::string& prefix) {
    std::string lines;
    for (const std::string& line : lines_of(run_on({"-q", "-l", layer, "layers.gpkg"}).out))
      lines += prefix + line + "\n";
    return lines;
  };
  std::string all;
  for (const std::string& layer : layers) all += alone(layer, layer + ":");
  Outcome every = run_on({"-q", "layers.gpkg"});
  EXPECT_EQ(lines_of(every.out).size(), 36u);
  EXPECT_EQ(every.out, all);
  EXPECT_EQ(every.status, 1);
  EXPECT_EQ(lines_of(run_on({"layers.gpkg"}).err).size(), 12u);  // a note and a fault a layer

  Outcome two = run_on({"-q", "-l", "wgs84", "-l", "utm33", "layers.gpkg"});
  EXPECT_EQ(two.out, alone("wgs84", "wgs84:") + alone("utm33", "utm33:"));
  Outcome named = run_on({"-q", "-H", "-l", "nad27", "layers.gpkg"});
  EXPECT_EQ(named.out, alone("nad27", "layers.gpkg:"));
  Outcome both = run_on({"-q", "-H", "-l", "nad27", "-l", "utm33_be", "layers.gpkg"});
  EXPECT_EQ(both.out,
            alone("nad27", "layers.gpkg:nad27:") + alone("utm33_be", "layers.gpkg:utm33_be:"));
  EXPECT_EQ(run_on({"-q", "wal.gpkg"}).out.substr(0, 2), "1\t");  // one layer: no prefix
}

// Ids from the name field: UTF-8 from a .cpg of UTF-8 or of CP1252, and
// from a GeoPackage's text; ISO-8859-1 from the .dbf's language byte
// (GDAL's default, no .cpg), where GDAL wrote '?' for what it has not.
TEST(BatchGis, NamesInTheirEncodings) {
  std::string utf8 = run_on({"-i", "name", "utm33.csv"}).out;
  EXPECT_NE(utf8.find("Œuvre € Straße\t"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("Åkerö–Süd\t"), std::string::npos) << utf8;
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"-i", "name", "utm33.shp"}, {"-i", "name", "utm33-1252.shp"},
        {"-i", "name", "-l", "utm33", "layers.gpkg"}, {"-i", "name", "wal.gpkg"}}) {
    Outcome run = run_on(arguments);
    EXPECT_EQ(run.out, utf8) << arguments.back();
  }
  Outcome latin1 = run_on({"-i", "name", "ny-ftus.shp"});
  EXPECT_EQ(latin1.out, run_on({"-u", "us-ft", "-i", "name", "ny-ftus.csv"}).out);
  EXPECT_NE(latin1.out.find("Müller\t"), std::string::npos) << latin1.out;
  EXPECT_NE(latin1.out.find("?uvre ? Straße\t"), std::string::npos) << latin1.out;
}

}  // namespace
