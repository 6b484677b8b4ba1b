// End to end: the same features written as WKT CSV, GeoJSON, a Shapefile
// and a GeoPackage give the same POINTS and the same result in every kind:
// an empty geometry 0 points and 0.00000, a null one "No geometry", a ring
// of 3 positions its fault, and a failed contour the positions read whole
// before its fault (all of them, for a latitude out of range).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "folder.h"
#include "program.h"

namespace {

// A coordinate no kind can read: 1e999 in the text kinds, which overflows,
// and a NaN in the binary ones, which is not finite.
const double bad = NAN;

// Rings: a polygon's, the first outer; Members: a collection of polygons of
// one ring each (in a Shapefile, the parts of one record).
enum class Shape { Rings, Members, Empty, EmptyMulti, Null };

struct Feature {
  const char* what;
  Shape shape;
  Rings rings;
  const char* points;  // POINTS, as written
  const char* result;  // the fault, "0.00000", or "" for the bad number's
                       // fault in that kind; nullptr: an area, the same in all
};

const Points outer = {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}};
const Points small = {{0, 0}, {0, 0.01}, {0.01, 0.01}, {0.01, 0}, {0, 0}};
const Points latitude_95 = {{0, 0}, {0, 1}, {1, 95}, {1, 0}, {0, 0}};
const Points bad_number = {{0, 0}, {0, 1}, {1, bad}, {1, 0}, {0, 0}};

const std::vector<Feature> features = {
    {"empty", Shape::Empty, {}, "0", "0.00000"},
    {"empty multipolygon", Shape::EmptyMulti, {}, "0", "0.00000"},
    {"null", Shape::Null, {}, "0", "No geometry"},
    {"3 positions", Shape::Rings, {{{0, 0}, {0, 1}, {0, 0}}}, "3", "Ring of fewer than 4 positions"},
    {"latitude 95 at 3 of 5", Shape::Rings, {latitude_95}, "4", "Latitude out of range"},
    {"bad number at 3 of 5", Shape::Rings, {bad_number}, "2", ""},
    {"a hole's latitude 95 at 3 of 5", Shape::Rings,
     {outer, {{0.5, 0.5}, {1, 0.5}, {1, 95}, {0.5, 1}, {0.5, 0.5}}}, "8", "Latitude out of range"},
    {"a hole's bad number at 3 of 5", Shape::Rings,
     {outer, {{0.5, 0.5}, {1, 0.5}, {1, bad}, {0.5, 1}, {0.5, 0.5}}}, "6", ""},
    {"a first member's latitude 95", Shape::Members, {latitude_95, small}, "4",
     "Latitude out of range"},
    {"a first member's bad number", Shape::Members, {bad_number, small}, "2", ""},
    {"a parcel after them", Shape::Rings, {small}, "4", nullptr},
};

std::string number_text(double v) {
  if (std::isnan(v)) return "1e999";
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string text(const Bytes& b) { return std::string(b.data.begin(), b.data.end()); }

// WKT CSV: id, then the geometry quoted (an empty field for a null one).
std::string wkt_file() {
  std::string file = "id,wkt\n";
  for (size_t i = 0; i < features.size(); ++i) {
    const Feature& f = features[i];
    file += std::to_string(i + 1) + ",";
    if (f.shape == Shape::Empty) file += "POLYGON EMPTY";
    if (f.shape == Shape::EmptyMulti) file += "MULTIPOLYGON EMPTY";
    if (f.shape == Shape::Rings || f.shape == Shape::Members) {
      bool members = f.shape == Shape::Members;
      file += members ? "\"GEOMETRYCOLLECTION (POLYGON (" : "\"POLYGON (";
      for (size_t r = 0; r < f.rings.size(); ++r) {
        file += r ? (members ? "),POLYGON ((" : ",(") : "(";
        for (size_t p = 0; p < f.rings[r].size(); ++p)
          file += (p ? "," : "") + number_text(f.rings[r][p].first) + " " +
                  number_text(f.rings[r][p].second);
        file += ")";
      }
      file += members ? "))\"" : ")\"";
    }
    file += "\n";
  }
  return file;
}

// GeoJSON: a FeatureCollection, one feature a line.
std::string geojson_file() {
  std::string file = "{\"type\":\"FeatureCollection\",\"features\":[\n";
  for (size_t i = 0; i < features.size(); ++i) {
    const Feature& f = features[i];
    file += std::string(i ? ",\n" : "") + "{\"type\":\"Feature\",\"id\":" + std::to_string(i + 1) +
            ",\"properties\":{},\"geometry\":";
    if (f.shape == Shape::Null) file += "null";
    if (f.shape == Shape::Empty) file += "{\"type\":\"Polygon\",\"coordinates\":[]}";
    if (f.shape == Shape::EmptyMulti) file += "{\"type\":\"MultiPolygon\",\"coordinates\":[]}";
    if (f.shape == Shape::Rings || f.shape == Shape::Members) {
      bool members = f.shape == Shape::Members;
      const char* polygon = "{\"type\":\"Polygon\",\"coordinates\":[";
      file += members ? std::string("{\"type\":\"GeometryCollection\",\"geometries\":[") + polygon
                      : polygon;
      for (size_t r = 0; r < f.rings.size(); ++r) {
        file += r ? (members ? std::string("]},") + polygon + "[" : ",[") : "[";
        for (size_t p = 0; p < f.rings[r].size(); ++p)
          file += std::string(p ? "," : "") + "[" + number_text(f.rings[r][p].first) + "," +
                  number_text(f.rings[r][p].second) + "]";
        file += "]";
      }
      file += members ? "]}]}" : "]}";
    }
    file += "}";
  }
  return file + "\n]}\n";
}

Bytes& be32(Bytes& b, uint32_t v) {
  b.little = false;
  b.u32(v);
  b.little = true;
  return b;
}

// A Shapefile: a null shape's record is its type 0 alone; an empty polygon
// a polygon record of no parts and no points; a collection's polygons the
// parts of one record, each an outer ring, clockwise. The hole is given as
// it is written, counter-clockwise, as a Shapefile's holes are.
std::string shp_file() {
  std::string records;
  for (size_t i = 0; i < features.size(); ++i) {
    const Feature& f = features[i];
    Bytes content;
    if (f.shape == Shape::Null) content.u32(0);
    else content = shp_polygon(f.rings);
    Bytes r;
    be32(r, static_cast<uint32_t>(i + 1));
    be32(r, static_cast<uint32_t>(content.size() / 2));
    records += text(r) + text(content);
  }
  Bytes h;
  be32(h, 9994);
  for (int i = 0; i < 5; ++i) be32(h, 0);
  be32(h, static_cast<uint32_t>((100 + records.size()) / 2)).u32(1000).u32(5);
  for (int i = 0; i < 8; ++i) h.f64(0);
  return text(h) + records;
}

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
}

// A GeoPackage of one layer of those features, in an undefined SRS: an empty
// polygon a blob with the empty flag, an empty multipolygon one of no
// polygons without it, a null geometry NULL.
void make_geopackage(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  exec(db,
       "CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT, srs_id INTEGER PRIMARY KEY, organization "
       "TEXT, organization_coordsys_id INTEGER, definition TEXT, description TEXT);"
       "INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined', 0, 'NONE', 0, 'undefined', NULL);"
       "CREATE TABLE gpkg_contents (table_name TEXT PRIMARY KEY, data_type TEXT, identifier TEXT);"
       "CREATE TABLE gpkg_geometry_columns (table_name TEXT, column_name TEXT, "
       "geometry_type_name TEXT, srs_id INTEGER, z INTEGER, m INTEGER);"
       "CREATE TABLE parcels (fid INTEGER PRIMARY KEY, geom BLOB);"
       "INSERT INTO gpkg_contents VALUES ('parcels', 'features', NULL);"
       "INSERT INTO gpkg_geometry_columns VALUES ('parcels', 'geom', 'POLYGON', 0, 0, 0);");
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO parcels (geom) VALUES (?)", -1, &insert, nullptr),
            SQLITE_OK);
  for (const Feature& f : features) {
    std::string blob;
    if (f.shape == Shape::Empty) blob = text(gpkg_blob(wkb_polygon(true, {}), 0, true, true));
    if (f.shape == Shape::EmptyMulti) blob = text(gpkg_blob(wkb_collection(true, WkbMultiPolygon, {})));
    if (f.shape == Shape::Rings) blob = text(gpkg_blob(wkb_polygon(true, f.rings)));
    if (f.shape == Shape::Members) {
      std::vector<Bytes> members;
      for (const Points& ring : f.rings) members.push_back(wkb_polygon(true, {ring}));
      blob = text(gpkg_blob(wkb_collection(true, WkbGeometryCollection, members)));
    }
    if (f.shape == Shape::Null) sqlite3_bind_null(insert, 1);
    else sqlite3_bind_blob(insert, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

struct Kind {
  const char* file;
  const char* bad_number;  // the fault of a coordinate the kind cannot read
};

TEST(BatchGeometryRules, TheSameFeatureGivesTheSameLineInEveryKind) {
  Folder folder;
  folder.write("parcels.csv", wkt_file());
  folder.write("parcels.geojson", geojson_file());
  folder.write("parcels.shp", shp_file());
  make_geopackage(folder.path() + "/parcels.gpkg");
  std::vector<Kind> kinds = {{"parcels.csv", "Floating point overflow"},
                             {"parcels.geojson", "Floating point overflow"}};
  // The WebAssembly build (node) reads no Shapefile or GeoPackage yet.
  if (!program_runs_under_node())
    kinds.insert(kinds.end(), {{"parcels.shp", "Coordinate not finite"},
                               {"parcels.gpkg", "Coordinate not finite"}});
  std::string parcel;  // the last feature's line in the first kind
  for (const Kind& kind : kinds) {
    Outcome run = run_program(contour_areas({"-u", "deg", kind.file}, folder.path()), "");
    std::vector<std::string> out = lines_of(run.out);
    ASSERT_EQ(out.size(), features.size()) << kind.file << "\n" << run.out << run.err;
    for (size_t i = 0; i < features.size(); ++i) {
      const Feature& f = features[i];
      std::string id = std::to_string(i + 1) + "\t";
      if (!f.result) {
        if (parcel.empty()) parcel = out[i];
        EXPECT_EQ(out[i], parcel) << kind.file << ": " << f.what;
        EXPECT_EQ(out[i].substr(0, id.size() + 2), id + f.points + "\t") << kind.file;
        continue;
      }
      std::string result = *f.result ? f.result : kind.bad_number;
      EXPECT_EQ(out[i], id + f.points + "\t" + result) << kind.file << ": " << f.what;
    }
    EXPECT_EQ(run.status, 1) << kind.file;
  }
  EXPECT_NE(parcel.find("\t4\t1"), std::string::npos) << parcel;  // 0.01 degrees square: ~123 ha
}

}  // namespace
