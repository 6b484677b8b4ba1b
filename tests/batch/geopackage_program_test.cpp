// End to end: contour-areas on GeoPackages built here through SQLite: the
// layers and their order, ids, each damaged blob the fault of its own
// feature, files that are no GeoPackage, and the file left as it was, in
// WAL mode too.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "folder.h"
#include "program.h"

namespace {

const char utm33[] =
    "PROJCS[\"WGS 84 / UTM zone 33N\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\","
    "6378137,298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
    "PROJECTION[\"Transverse_Mercator\"],UNIT[\"metre\",1],AUTHORITY[\"EPSG\",\"32633\"]]";

// A square ring of that side, clockwise from the origin.
Points square(double side) { return {{0, 0}, {0, side}, {side, side}, {side, 0}, {0, 0}}; }

// A GeoPackage blob as bytes, and one with its flags byte or its magic
// replaced.
std::string text(const Bytes& b) { return std::string(b.data.begin(), b.data.end()); }
std::string blob(const Bytes& wkb) { return text(gpkg_blob(wkb)); }
std::string blob_with(const Bytes& wkb, size_t at, char byte) {
  std::string bytes = blob(wkb);
  bytes[at] = byte;
  return bytes;
}

struct Feature {
  const char* name;
  std::string geometry;  // empty: NULL
};

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error << "\n" << sql;
}

// The tables a GeoPackage reader looks at, with the layers given: each
// a table of fid, geom and name, its SRS 32633 or 0 (undefined).
void make_geopackage(const std::string& path,
                     const std::vector<std::pair<std::string, std::vector<Feature>>>& layers,
                     bool wal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  if (wal) exec(db, "PRAGMA journal_mode=WAL");
  exec(db,
       "CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT, srs_id INTEGER PRIMARY KEY, organization "
       "TEXT, organization_coordsys_id INTEGER, definition TEXT, description TEXT);"
       "INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined', 0, 'NONE', 0, 'undefined', NULL);"
       "INSERT INTO gpkg_spatial_ref_sys VALUES ('UTM 33N', 32633, 'EPSG', 32633, '" +
           std::string(utm33) +
           "', NULL);"
           "CREATE TABLE gpkg_contents (table_name TEXT PRIMARY KEY, data_type TEXT, identifier TEXT);"
           "CREATE TABLE gpkg_geometry_columns (table_name TEXT, column_name TEXT, "
           "geometry_type_name TEXT, srs_id INTEGER, z INTEGER, m INTEGER);"
           "INSERT INTO gpkg_contents VALUES ('tiles', 'tiles', NULL);");
  exec(db, "BEGIN");
  for (const auto& [layer, features] : layers) {
    int srs = layer == "undefined" ? 0 : 32633;
    exec(db, "CREATE TABLE \"" + layer + "\" (fid INTEGER PRIMARY KEY, geom BLOB, name TEXT);"
             "INSERT INTO gpkg_contents VALUES ('" + layer + "', 'features', NULL);"
             "INSERT INTO gpkg_geometry_columns VALUES ('" + layer + "', 'geom', 'POLYGON', " +
             std::to_string(srs) + ", 0, 0);");
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, ("INSERT INTO \"" + layer + "\" (geom, name) VALUES (?, ?)").c_str(),
                                 -1, &insert, nullptr),
              SQLITE_OK);
    for (const Feature& f : features) {
      if (f.geometry.empty()) sqlite3_bind_null(insert, 1);
      else sqlite3_bind_blob(insert, 1, f.geometry.data(), static_cast<int>(f.geometry.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, f.name, -1, SQLITE_STATIC);
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  exec(db, "COMMIT");
  sqlite3_close(db);
}

Outcome run_in(const Folder& folder, std::vector<std::string> options) {
  return run_program(contour_areas(std::move(options), folder.path()), "");
}

const std::vector<std::pair<std::string, std::vector<Feature>>> two_layers = {
    {"lots",
     {{"one", blob(wkb_polygon(true, {square(100)}))},
      {"null", ""},
      {"magic", blob_with(wkb_polygon(true, {square(100)}), 0, 'X')},
      {"reserved flag", blob_with(wkb_polygon(true, {square(100)}), 3, 0x41)},
      {"empty flag", blob_with(wkb_polygon(true, {square(100)}), 3, 0x11)},
      {"type 99", blob(wkb_polygon(true, {square(100)}, {}, 99))},
      {"curve polygon", blob(wkb_polygon(true, {square(100)}, {}, WkbCurvePolygon))},
      {"3 points", blob(wkb_polygon(true, {{{0, 0}, {0, 100}, {100, 100}}}))},
      {"cut", blob(wkb_polygon(true, {square(100)})).substr(0, 40)},
      {"two", blob(wkb_polygon(true, {square(200)}))}}},
    {"undefined", {{"three", blob(wkb_polygon(true, {square(300)}))}}},
};

TEST(BatchGeoPackage, LayersAndTheirFaults) {
  Folder folder;
  make_geopackage(folder.path() + "/parcels.gpkg", two_layers);
  // SRS 0 is undefined also where the table leaves out its row.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() + "/parcels.gpkg").c_str(), &db), SQLITE_OK);
  exec(db, "DELETE FROM gpkg_spatial_ref_sys WHERE srs_id = 0");
  sqlite3_close(db);
  Outcome run = run_in(folder, {"parcels.gpkg"});
  EXPECT_EQ(run.out,
            "lots:1\t4\t1.00000\nlots:2\t0\tNo geometry\nlots:3\t0\tNot a GeoPackage geometry\n"
            "lots:4\t0\tNot a GeoPackage geometry\nlots:5\t0\t0.00000\nlots:6\t0\tMalformed WKB\n"
            "lots:7\t0\tNot a polygon\nlots:8\t3\tRing of fewer than 4 positions\n"
            "lots:9\t0\tMalformed WKB\nlots:10\t4\t4.00000\nundefined:1\t4\t9.00000\n");
  EXPECT_EQ(lines_of(run.err),
            (std::vector<std::string>{
                "contour-areas: parcels.gpkg:lots: CRS 'WGS 84 / UTM zone 33N': metres",
                "parcels.gpkg:lots:2: No geometry", "parcels.gpkg:lots:3: Not a GeoPackage geometry",
                "parcels.gpkg:lots:4: Not a GeoPackage geometry",
                "parcels.gpkg:lots:6: Malformed WKB", "parcels.gpkg:lots:7: Not a polygon",
                "parcels.gpkg:lots:8: Ring of fewer than 4 positions",
                "parcels.gpkg:lots:9: Malformed WKB",
                "contour-areas: parcels.gpkg:undefined: no CRS: the coordinates are taken as metres"}));
  EXPECT_EQ(run.status, 1);
}

// A blob too large for the points allowed is not loaded: 64 MiB of zeros,
// which read would not be a GeoPackage geometry, is too many points for
// --max-points=1 (a limit of 64 MiB and 32 bytes), as a NULL is no geometry
// and a text or an empty blob is no GeoPackage geometry.
TEST(BatchGeoPackage, BlobBeyondTheLimitIsNotLoaded) {
  Folder folder;
  std::string path = folder.path() + "/big.gpkg";
  make_geopackage(path, {{"big", {{"zeros", ""}, {"null", ""}, {"text", ""}, {"empty", ""}}}});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  exec(db, "UPDATE big SET geom = zeroblob(64 * 1024 * 1024 + 33) WHERE fid = 1;"
           "UPDATE big SET geom = 'GP' WHERE fid = 3; UPDATE big SET geom = x'' WHERE fid = 4");
  sqlite3_close(db);
  Outcome run = run_in(folder, {"-q", "--max-points=1", "big.gpkg"});
  EXPECT_EQ(run.out,
            "1\t0\tToo many points\n2\t0\tNo geometry\n3\t0\tNot a GeoPackage geometry\n"
            "4\t0\tNot a GeoPackage geometry\n");
  EXPECT_EQ(run.status, 1);
}

// A file of several mebibytes, read a block at a time: every feature's
// area, from the first to the last, the rings in both byte orders. Each is
// a strip 40 m wide and i m long, with a turning point on every metre of
// its width.
TEST(BatchGeoPackage, LargeFileReadWhole) {
  Folder folder;
  const int count = 6000;
  std::vector<std::string> names(count);
  std::vector<Feature> features;
  std::string expected;
  for (int i = 1; i <= count; ++i) {
    Points ring;
    for (int x = 0; x <= 40; ++x) ring.emplace_back(x, 0);
    ring.insert(ring.end(), {{40, i}, {0, i}, {0, 0}});
    names[i - 1] = std::to_string(i);
    features.push_back({names[i - 1].c_str(), blob(wkb_polygon(i % 2 == 0, {ring}))});
    char hectares[32];
    snprintf(hectares, sizeof hectares, "%d.%05d", 40 * i / 10000, 40 * i % 10000 * 10);
    expected += std::to_string(i) + "\t43\t" + hectares + "\n";
  }
  make_geopackage(folder.path() + "/strips.gpkg", {{"strips", features}});
  ASSERT_GT(std::filesystem::file_size(folder.path() + "/strips.gpkg"), 4u << 20);
  Outcome run = run_in(folder, {"-q", "strips.gpkg"});
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// The path goes into a URI: a blank, a percent sign, a hash, an ampersand
// and an equals sign in the file's name are escaped, not read as the URI's.
TEST(BatchGeoPackage, NameWithUriCharacters) {
  Folder folder;
  make_geopackage(folder.path() + "/lots 50% #2&x=y.gpkg",
                  {{"lots", {{"one", blob(wkb_polygon(true, {square(100)}))}}}});
  Outcome run = run_in(folder, {"-q", "lots 50% #2&x=y.gpkg"});
  EXPECT_EQ(run.out, "1\t4\t1.00000\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(BatchGeoPackage, ChosenLayersAndIds) {
  Folder folder;
  make_geopackage(folder.path() + "/parcels.gpkg", two_layers);
  struct Case {
    std::vector<std::string> options;
    std::string out, err;
    int status;
  } cases[] = {
      {{"-l", "undefined"}, "1\t4\t9.00000\n", "", 0},
      {{"-l", "undefined", "-l", "lots", "-i", "name", "--max-points=3"},
       "undefined:three\t0\tToo many points\nlots:one\t0\tToo many points\n", "", 1},
      {{"-H", "-l", "undefined", "-i", "3"}, "parcels.gpkg:three\t4\t9.00000\n", "", 0},
      {{"-l", "tiles"}, "", "contour-areas: parcels.gpkg: no feature layer named 'tiles' (the feature layers: 'lots', "
       "'undefined')\n", 2},
      {{"-l", "undefined", "-i", "owner"}, "",
       "contour-areas: parcels.gpkg:undefined: no column named 'owner' (the columns: 'fid', 'geom', "
       "'name')\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    options.insert(options.begin(), "-q");
    options.push_back("parcels.gpkg");
    Outcome run = run_in(folder, options);
    SCOPED_TRACE(options[2]);
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    if (c.status != 1) {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(run.status, c.status);
  }
}

// -l and -i name a layer and a column as a header's fields are named: the
// same name first, else the only one of it in any case; a name that chooses
// none is refused with those there are. (SQLite's names of tables and
// columns are one in any case, but gpkg_contents may list a table twice.)
TEST(BatchGeoPackage, NamesMatchExactlyElseInAnyCase) {
  Folder folder;
  make_geopackage(folder.path() + "/parcels.gpkg", two_layers);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() + "/parcels.gpkg").c_str(), &db), SQLITE_OK);
  exec(db, "INSERT INTO gpkg_contents VALUES ('LOTS', 'features', NULL);"
           "INSERT INTO gpkg_geometry_columns VALUES ('LOTS', 'geom', 'POLYGON', 32633, 0, 0);"
           "ALTER TABLE undefined ADD COLUMN \"own\ter\" TEXT");
  sqlite3_close(db);
  std::vector<std::pair<std::string, std::vector<Feature>>> many;
  std::string twenty;
  for (int i = 1; i <= 25; ++i) {
    many.push_back({"layer" + std::to_string(i), {}});
    if (i <= 20) twenty += (i > 1 ? ", 'layer" : "'layer") + std::to_string(i) + "'";
  }
  make_geopackage(folder.path() + "/many.gpkg", many);
  const std::string layers = "(the feature layers: 'lots', 'undefined', 'LOTS')";
  struct Case {
    std::vector<std::string> options;
    std::string out, err;
    int status;
  } cases[] = {
      {{"-l", "lots", "--max-points=1"}, "1\t0\tToo many points\n",
       "parcels.gpkg:lots:1: Too many points\n", 1},
      {{"-l", "LOTS", "--max-points=1"}, "1\t0\tToo many points\n",
       "parcels.gpkg:LOTS:1: Too many points\n", 1},
      {{"-l", "UNDEFINED", "-i", "NAME"}, "three\t4\t9.00000\n", "", 0},
      {{"-l", "Lots"}, "",
       "contour-areas: parcels.gpkg: -l 'Lots' matches more than one feature layer: 'lots', "
       "'LOTS'\n",
       2},
      {{"-l", "tiles"}, "", "contour-areas: parcels.gpkg: no feature layer named 'tiles' " + layers + "\n",
       2},
      {{"-l", "undefined", "-i", "owner"}, "",
       "contour-areas: parcels.gpkg:undefined: no column named 'owner' (the columns: 'fid', "
       "'geom', 'name', 'own er')\n",
       2},
      {{"-l", "undefined", "-i", "5"}, "",
       "contour-areas: parcels.gpkg:undefined: no column 5 (the columns: 'fid', 'geom', 'name', "
       "'own er')\n",
       2},
      {{"-l", "parcel", "many.gpkg"}, "",
       "contour-areas: many.gpkg: no feature layer named 'parcel' (the feature layers: " + twenty +
           " and 5 more)\n",
       2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options = c.options;
    options.insert(options.begin(), "-q");
    if (options.back().find(".gpkg") == std::string::npos) options.push_back("parcels.gpkg");
    Outcome run = run_in(folder, options);
    SCOPED_TRACE(options[2]);
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    // The layer read, by its first fault; or the whole of the refusal.
    EXPECT_EQ(c.status == 1 ? run.err.substr(0, c.err.size()) : run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(BatchGeoPackage, FilesThatAreNoGeoPackage) {
  Folder folder;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/plain.sqlite").c_str(), &db), SQLITE_OK);
    exec(db, "CREATE TABLE t (x)");
    sqlite3_close(db);
  }
  folder.write("text.gpkg", "id,wkt\n");
  folder.write("cut.gpkg", std::string("SQLite format 3\0", 16) + std::string(100, 'x'));
  struct Case {
    std::vector<std::string> options;
    std::string err;
  } cases[] = {
      {{"plain.sqlite"}, "contour-areas: plain.sqlite: Not a GeoPackage: no such table: gpkg_contents\n"},
      {{"-f", "gpkg", "text.gpkg"}, "contour-areas: text.gpkg: Not a GeoPackage: file is not a database\n"},
      {{"cut.gpkg"}, "contour-areas: cut.gpkg: Not a GeoPackage: file is not a database\n"},
  };
  for (const Case& c : cases) {
    Outcome run = run_in(folder, c.options);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 2);
  }
  Outcome piped = run_program(contour_areas({"-f", "gpkg"}), "SQLite format 3");
  EXPECT_EQ(piped.err, "contour-areas: -: a GeoPackage is read from its file, not from standard input\n");
  EXPECT_EQ(piped.status, 2);
}

// Every file of the folder: its name, its bytes and its modification time;
// of a -shm, SQLite's shared memory of the connections open, which every
// reader writes its place to, only its name.
std::string snapshot(const Folder& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().string().ends_with("-shm")) {
      all += entry.path().filename().string() + "\n";
      continue;
    }
    struct stat info {};
    stat(entry.path().c_str(), &info);
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    all += entry.path().filename().string() + " " + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec) + " " + std::to_string(bytes.str().size()) + " " +
           std::to_string(std::hash<std::string>()(bytes.str())) + "\n";
  }
  return all;
}

// The file is read, not written: no byte, no time, no new file beside it;
// a WAL-mode file too, and the rows another connection committed to its
// -wal are read.
TEST(BatchGeoPackage, TheFileIsLeftAsItWas) {
  Folder folder;
  make_geopackage(folder.path() + "/parcels.gpkg", two_layers);
  make_geopackage(folder.path() + "/wal.gpkg", {{"lots", {{"one", blob(wkb_polygon(true, {square(100)}))}}}},
                  true);
  std::string before = snapshot(folder);
  EXPECT_NE(before.find("wal.gpkg "), std::string::npos);
  EXPECT_EQ(before.find("-wal"), std::string::npos) << before;
  Outcome run = run_in(folder, {"-q", "parcels.gpkg", "wal.gpkg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("wal.gpkg:1\t4\t1.00000\n"), std::string::npos) << run.out;
  EXPECT_EQ(snapshot(folder), before);

  // Rows committed to the -wal of a connection still open.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() + "/wal.gpkg").c_str(), &db), SQLITE_OK);
  exec(db, "PRAGMA wal_autocheckpoint=0");
  std::string two = blob(wkb_polygon(true, {square(200)}));
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO lots (geom, name) VALUES (?, 'two')", -1, &insert, nullptr), SQLITE_OK);
  sqlite3_bind_blob(insert, 1, two.data(), static_cast<int>(two.size()), SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
  sqlite3_finalize(insert);
  std::string open_before = snapshot(folder);
  EXPECT_NE(open_before.find("wal.gpkg-wal"), std::string::npos) << open_before;
  Outcome open_run = run_in(folder, {"-q", "wal.gpkg"});
  EXPECT_EQ(open_run.out, "1\t4\t1.00000\n2\t4\t4.00000\n");
  EXPECT_EQ(open_run.status, 0);
  EXPECT_EQ(snapshot(folder), open_before);
  sqlite3_close(db);
}

// A name from the file is one field of one line, wherever it is written: a
// layer named to look like a result line and the start of another forges
// neither a line of output nor one of standard error.
TEST(BatchGeoPackage, NamesFromTheFileForgeNoLine) {
  Folder folder;
  const std::string forged = "parcels:P-1\t4\t99999.00000\nparcels";
  make_geopackage(folder.path() + "/forged.gpkg",
                  {{forged, {{"one", blob(wkb_polygon(true, {square(100)}))},
                             {"cut", blob(wkb_polygon(true, {square(100)})).substr(0, 40)}}},
                   {"second", {{"two", blob(wkb_polygon(true, {square(200)}))}}}});
  for (const char* jobs : {"-j1", "-j3"}) {
    Outcome run = run_in(folder, {jobs, "forged.gpkg"});
    EXPECT_EQ(run.out, "parcels:P-1 4 99999.00000 parcels:1\t4\t1.00000\n"
                       "parcels:P-1 4 99999.00000 parcels:2\t0\tMalformed WKB\n"
                       "second:1\t4\t4.00000\n") << jobs;
    EXPECT_EQ(lines_of(run.err),
              (std::vector<std::string>{
                  "contour-areas: forged.gpkg:parcels:P-1 4 99999.00000 parcels: CRS 'WGS 84 / UTM "
                  "zone 33N': metres",
                  "forged.gpkg:parcels:P-1 4 99999.00000 parcels:2: Malformed WKB",
                  "contour-areas: forged.gpkg:second: CRS 'WGS 84 / UTM zone 33N': metres"})) << jobs;
    EXPECT_EQ(run.status, 1);
    // In JSON the name is kept, escaped.
    Outcome json = run_in(folder, {jobs, "--json", "forged.gpkg"});
    EXPECT_NE(json.out.find("\"file\":\"forged.gpkg\",\"layer\":\"parcels:P-1\\t4\\t99999.00000\\nparcels\""),
              std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"file\":\"forged.gpkg\",\"layer\":\"second\""), std::string::npos)
        << json.out;
  }
}

}  // namespace

namespace {

// Views that gpkg_contents lists as layers, each bounded: one that runs
// on without a row (a recursive query of two billion steps), one whose row
// is larger than a value read may be. Each is its own layer's fault; the
// layer after them is read.
TEST(BatchGeoPackage, HostileViewsAreBounded) {
  Folder folder;
  std::string path = folder.path() + "/views.gpkg";
  make_geopackage(path, {{"lots", {{"one", blob(wkb_polygon(true, {square(100)}))}}}});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  exec(db,
       "CREATE VIEW spin (rowid, geom) AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
       "FROM r WHERE n < 2000000000) SELECT n, NULL FROM r WHERE n < 0;"
       "CREATE VIEW huge (rowid, geom) AS SELECT 1, randomblob(900000000);"
       "INSERT INTO gpkg_geometry_columns VALUES ('spin', 'geom', 'POLYGON', 0, 0, 0);"
       "INSERT INTO gpkg_geometry_columns VALUES ('huge', 'geom', 'POLYGON', 0, 0, 0);"
       "DELETE FROM gpkg_contents WHERE table_name = 'lots';"
       "INSERT INTO gpkg_contents VALUES ('spin', 'features', NULL);"
       "INSERT INTO gpkg_contents VALUES ('huge', 'features', NULL);"
       "INSERT INTO gpkg_contents VALUES ('lots', 'features', NULL);");
  sqlite3_close(db);
  Outcome run = run_in(folder, {"-q", "views.gpkg"});
  EXPECT_EQ(run.out, "lots:1\t4\t1.00000\n");
  EXPECT_EQ(lines_of(run.err),
            (std::vector<std::string>{
                "contour-areas: views.gpkg:spin: the layer's query took too long between two rows "
                "(a view?)",
                "contour-areas: views.gpkg:huge: a row holds a value larger than 387108864 bytes, "
                "the most that is read"}));
  EXPECT_EQ(run.status, 2);
}

// A layer whose primary key is text: each row's id is its key, in the key's
// order, and a fault's place its row's number.
TEST(BatchGeoPackage, TextPrimaryKey) {
  Folder folder;
  std::string path = folder.path() + "/coded.gpkg";
  make_geopackage(path, {});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  exec(db,
       "CREATE TABLE coded (code TEXT PRIMARY KEY, geom BLOB);"
       "INSERT INTO gpkg_contents VALUES ('coded', 'features', NULL);"
       "INSERT INTO gpkg_geometry_columns VALUES ('coded', 'geom', 'POLYGON', 0, 0, 0);");
  std::string one = blob(wkb_polygon(true, {square(100)}));
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO coded VALUES (?, ?)", -1, &insert, nullptr), SQLITE_OK);
  for (const char* code : {"N-7", "B-12", "K 3"}) {
    sqlite3_bind_text(insert, 1, code, -1, SQLITE_STATIC);
    if (code[0] == 'K') sqlite3_bind_null(insert, 2);
    else sqlite3_bind_blob(insert, 2, one.data(), static_cast<int>(one.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  Outcome run = run_in(folder, {"-q", "coded.gpkg"});
  EXPECT_EQ(run.out, "B-12\t4\t1.00000\nK 3\t0\tNo geometry\nN-7\t4\t1.00000\n");
  EXPECT_EQ(run.err, "coded.gpkg:coded:2: No geometry\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
