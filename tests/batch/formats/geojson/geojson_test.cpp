// GeoJSON through FileReader: collections, features and bare geometries,
// text sequences, ids, faults and their lines, and degrees; every file read
// whole and again in blocks of a few bytes, with the same results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "file_reader.h"
#include "geodesic_measure.h"
#include "planar_measure.h"
#include "recorder.h"

namespace {


const GeographicLib::Geodesic& wgs84_earth() {
  static const GeographicLib::Geodesic earth(6378137, 1 / 298.257223563);
  return earth;
}

// The heap in use, where the C library tells it (0 elsewhere).
size_t heap_in_use() {
#if defined(__GLIBC__)
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

struct Read {
  Recorder recorder;
  size_t heap_growth = 0;  // the most the heap grew by, looked at before each read
};

// The file through FileReader::read in blocks of chunk bytes, each read
// giving at most that many (0: the whole file in one block and one read);
// with watch_heap, the heap looked at before each read. A block given
// apart is filled by every read as far as it asks.
Read read_in(const std::string& file, const ReadOptions& options, bool degrees, size_t chunk,
             bool watch_heap = false, size_t block = 0) {
  Extended::start();
  Read result;
  Recorder& recorder = result.recorder;
  PlanarMeasure planar(recorder, Units::Metres);
  GeodesicMeasure geodesic(recorder, wgs84_earth());
  FileReader reader(
      options,
      [&](const Layout& layout) -> Measure& {
        recorder.degrees = layout.degrees;
        return degrees ? static_cast<Measure&>(geodesic) : planar;
      },
      recorder);
  size_t at = 0, heap_before = heap_in_use();
  Input input(
      [&](uint8_t* buffer, size_t size, size_t* got) -> SysCode {
        size_t heap = watch_heap ? heap_in_use() : 0;
        if (heap > heap_before)
          result.heap_growth = std::max(result.heap_growth, heap - heap_before);
        size_t n = std::min(size, file.size() - at);
        if (chunk != 0) n = std::min(n, chunk);
        memcpy(buffer, file.data() + at, n);
        at += n;
        *got = n;
        return 0;
      },
      block != 0 ? block : chunk != 0 ? chunk : file.size() + 1);
  EXPECT_EQ(reader.read(input, 1 << 20), 0);
  return result;
}

// The file read whole, then in blocks of 7 bytes and of 1 byte, and in
// blocks of 16 filled by each read: the same lines and notes each time.
// Returns the whole read's.
Recorder read(const std::string& file, const ReadOptions& options = {}, bool degrees = false) {
  Read whole = read_in(file, options, degrees, 0);
  for (size_t chunk : {7, 1}) {
    Read cut = read_in(file, options, degrees, chunk);
    EXPECT_EQ(cut.recorder.lines, whole.recorder.lines) << "read in blocks of " << chunk;
    EXPECT_EQ(cut.recorder.notes, whole.recorder.notes) << "read in blocks of " << chunk;
  }
  Read full = read_in(file, options, degrees, 0, false, 16);
  EXPECT_EQ(full.recorder.lines, whole.recorder.lines) << "read in full blocks of 16";
  EXPECT_EQ(full.recorder.notes, whole.recorder.notes) << "read in full blocks of 16";
  return std::move(whole.recorder);
}

struct Case {
  std::string name;
  std::string file;
  Lines expected;
  ReadOptions options = {};
  bool degrees = false;
  Lines notes = {};  // a text each note must hold, one a note
};

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder = read(c.file, c.options, c.degrees);
    EXPECT_EQ(recorder.lines, c.expected);
    EXPECT_TRUE(recorder.degrees);  // GeoJSON is longitude and latitude but for -u
    EXPECT_EQ(recorder.notes.size(), c.notes.size());
    for (size_t i = 0; i < std::min(c.notes.size(), recorder.notes.size()); ++i)
      EXPECT_NE(recorder.notes[i].find(c.notes[i]), std::string::npos) << recorder.notes[i];
  }
}

// A 100 m square (1 ha), its Polygon, a Feature and a FeatureCollection.
const std::string square = "[[[0,0],[100,0],[100,100],[0,100],[0,0]]]";
std::string polygon(const std::string& coordinates) {
  return R"({"type":"Polygon","coordinates":)" + coordinates + "}";
}
std::string feature(const std::string& geometry, const std::string& members = "",
                    const std::string& properties = "{}") {
  return R"({"type":"Feature",)" + members + R"("properties":)" + properties + R"(,"geometry":)" +
         geometry + "}";
}
std::string collection(const std::string& features) {
  return R"({"type":"FeatureCollection","features":[)" + features + "]}";
}
const std::string rs = "\x1E";

ReadOptions id_named(const char* name) {
  ReadOptions options;
  options.id_field = {name, 0};
  return options;
}

TEST(GeoJson, CollectionsFeaturesAndGeometries) {
  check({
      {"a FeatureCollection: ids, else ordinals",
       collection(feature(polygon(square), R"("id":"A",)") + "," + feature(polygon(square))),
       {"A 4 1.00000", "#2 4 1.00000"}},
      {"a single Feature", feature(polygon(square), R"("id":"F",)"), {"F 4 1.00000"}},
      {"a bare Polygon", polygon(square), {"#1 4 1.00000"}},
      {"members in any order: features before the collection's type, coordinates before "
       "the geometry's, the id after the geometry",
       R"({"features":[{"geometry":{"coordinates":)" + square +
           R"(,"type":"Polygon"},"properties":{},"id":"late","type":"Feature"}],)"
           R"("type":"FeatureCollection"})",
       {"late 4 1.00000"}},
      {"features before the collection's type: only the first must say it is a Feature",
       R"({"features":[)" + feature(polygon(square)) + R"(,{"geometry":)" + polygon(square) +
           R"(}],"type":"FeatureCollection"})",
       {"#1 4 1.00000", "#2 4 1.00000"}},
      {"a MultiPolygon's coordinates before its type",
       R"({"coordinates":[[[[0,0],[100,0],[100,100],[0,100],[0,0]]],)"
       R"([[[200,0],[300,0],[300,100],[200,100],[200,0]]]],"type":"MultiPolygon"})",
       {"#1 8 2.00000"}},
      {"a clockwise polygon less a hole: +|outer| -|hole|",
       polygon("[[[0,0],[0,200],[200,200],[200,0],[0,0]],"
               "[[50,50],[150,50],[150,150],[50,150],[50,50]]]"),
       {"#1 8 3.00000"}},
      {"a MultiPolygon, one with a hole",
       R"({"type":"MultiPolygon","coordinates":[)"
       R"([[[0,0],[200,0],[200,200],[0,200],[0,0]],[[50,50],[50,150],[150,150],[150,50],[50,50]]],)"
       R"([[[300,0],[400,0],[400,100],[300,100],[300,0]]]]})",
       {"#1 12 4.00000"}},
      {"a GeometryCollection: only its polygons' positions count",
       R"({"type":"GeometryCollection","geometries":[{"type":"Point","coordinates":[5,5]},)" +
           polygon(square) + R"(,{"type":"LineString","coordinates":[[0,0],[1,1],[2,0]]},)"
           R"({"type":"MultiPolygon","coordinates":)"
           R"([[[[200,0],[300,0],[300,100],[200,100],[200,0]]]]}]})",
       {"#1 8 2.00000"}},
      {"a GeometryCollection within one",
       R"({"type":"GeometryCollection","geometries":[{"type":"GeometryCollection","geometries":[)" +
           polygon(square) + "]}]}",
       {"#1 4 1.00000"}},
      {"positions with an altitude",
       polygon("[[[0,0,5],[100,0,5],[100,100,6],[0,100,5],[0,0,5]]]"), {"#1 4 1.00000"}},
      {"a triangle: 4 positions", polygon("[[[0,0],[100,0],[100,100],[0,0]]]"), {"#1 3 0.50000"}},
      {"a Polygon of no rings", polygon("[]"), {"#1 0 0.00000"}},
      {"other geometries, each at its geometry's line",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" +
           feature(R"({"type":"Point","coordinates":[1,2]})") + ",\n" +
           feature(R"({"type":"LineString","coordinates":[[0,0],[100,0],[100,100],[0,0]]})") +
           ",\n" +
           feature(R"({"type":"MultiPoint","coordinates":[[1,2]]})") + ",\n" +
           feature(R"({"type":"MultiLineString","coordinates":[[[0,0],[1,1]]]})") + "\n]}",
       {"#1 0 Not a polygon @2", "#2 0 Not a polygon @3", "#3 0 Not a polygon @4",
        "#4 0 Not a polygon @5"}},
      {"a bare Point", R"({"type":"Point","coordinates":[1,2]})", {"#1 0 Not a polygon @1"}},
      {"a GeometryCollection of no polygon",
       "{\"type\":\"Feature\",\"properties\":{},\n\"geometry\":{\"type\":\"GeometryCollection\","
       "\"geometries\":[{\"type\":\"Point\",\"coordinates\":[5,5]}]}}",
       {"#1 0 Not a polygon @2"}},
      {"a null geometry at its line, a missing one at its feature's",
       "{\"type\":\"FeatureCollection\",\"features\":[\n"
       "{\"type\":\"Feature\",\"properties\":{},\n\"geometry\":null},\n"
       "{\"type\":\"Feature\",\"properties\":{}},\n"
       "{\"type\":\"Feature\"}]}",
       {"#1 0 No geometry @3", "#2 0 No geometry @4", "#3 0 No geometry @5"}},
      // Members GeoJSON does not have there mean nothing, whatever their names.
      {"a Feature's own coordinates, geometries and bbox",
       R"({"geometry":)" + polygon(square) +
           R"(,"coordinates":[[[0,0],[1,0],[1,1],[0,1],[0,0]]],"geometries":[)" +
           polygon("[[[0,0],[2,0],[2,2],[0,2],[0,0]]]") +
           R"(],"bbox":[0,0,100,100],"type":"Feature",)"
           R"("properties":{"type":"Polygon","coordinates":[]}})",
       {"#1 0 Malformed JSON @1"}},  // read before the type: no area can be told
      {"a Polygon's own geometry",
       R"({"geometry":)" + polygon("[[[0,0],[1,0],[1,1],[0,1],[0,0]]]") +
           R"(,"type":"Polygon","coordinates":)" + square + "}",
       {"#1 0 Malformed JSON @1"}},
      {"a second geometry member in place of the first, and its fault",
       R"({"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[0,0]]]},)"
       R"("geometry":)" + polygon(square) + "}",
       {"#1 4 1.00000"}},
      {"a Feature's foreign coordinates after its type",
       R"({"type":"Feature","geometry":)" + polygon(square) +
           R"(,"coordinates":[[[0,0],[1,0],[1,1],[0,1],[0,0]]]})",
       {"#1 4 1.00000"}},
      {"a collection's own geometry and id",
       R"({"id":"c","geometry":)" + polygon("[[[0,0],[1,0],[1,1],[0,1],[0,0]]]") +
           R"(,"features":[)" + feature(polygon(square)) + R"(],"type":"FeatureCollection"})",
       {"#1 4 1.00000"}},
  });
}

TEST(GeoJson, Ids) {
  check({
      {"escapes decoded: the raw text",
       feature(polygon(square), R"("id":"a\tb \u00e9 \"q\" \\ \/ \ud83d\ude00",)"),
       {"a\tb \xC3\xA9 \"q\" \\ / \xF0\x9F\x98\x80 4 1.00000"}},
      {"numbers as they stand",
       collection(feature(polygon(square), R"("id":1.50,)") + "," +
                  feature(polygon(square), R"("id":-0,)") + "," +
                  feature(polygon(square), R"("id":2E+3,)")),
       {"1.50 4 1.00000", "-0 4 1.00000", "2E+3 4 1.00000"}},
      {"a null id: the ordinal", feature(polygon(square), R"("id":null,)"), {"#1 4 1.00000"}},
      {"an id that is an object",
       "{\"type\":\"Feature\",\"properties\":{},\n\"id\":{\"a\":1},\"geometry\":" +
           polygon(square) + "}",
       {"#1 4 Id not a value @2"}},
      {"-i: the property's text; missing or null, empty; an object or array, no value",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" +
           feature(polygon(square), R"("id":"X",)", R"({"n":1,"name":"P"})") + ",\n" +
           feature(polygon(square), "", R"({"name":7.10})") + ",\n" +
           feature(polygon(square), "", R"({"name":true})") + ",\n" +
           R"({"type":"Feature","geometry":)" + polygon(square) +
           R"(,"properties":{"name":"a\"b"}},)" + "\n" +
           feature(polygon(square), "", R"({"meta":{"name":"deep"}})") + ",\n" +
           feature(polygon(square), "", R"({"name":null})") + ",\n" +
           feature(polygon(square), "", "null") + ",\n" +
           feature(polygon(square), "", R"({"name":{"a":"b"}})") + ",\n" +
           feature(polygon(square), "", R"({"name":[1]})") + "\n]}",
       {"P 4 1.00000", "7.10 4 1.00000", "true 4 1.00000", "a\"b 4 1.00000", " 4 1.00000",
        " 4 1.00000", " 4 1.00000", " 4 Id not a value @9", " 4 Id not a value @10"},
       id_named("name")},
      {"-i by number: the property of that name",
       feature(polygon(square), "", R"({"1":"one","2":"two"})"), {"two 4 1.00000"},
       [] {
         ReadOptions options;
         options.id_field = {"", 2};
         return options;
       }()},
  });
}

TEST(GeoJson, TextSequences) {
  const std::string a = feature(polygon(square), R"("id":"A",)");
  const std::string c = feature(polygon(square), R"("id":"C",)");
  check({
      {"records led by RS: a malformed one, and the next read",
       rs + a + "\n" + rs + "{\"type\":\"Feature\",\"geometry\":nul}\n" + rs + c + "\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @2", "C 4 1.00000"}},
      {"records: empty ones hold nothing, one may hold a collection",
       rs + "\n" + rs + rs + " \n" + rs + collection(a + "," + c) + "\n",
       {"A 4 1.00000", "C 4 1.00000"}},
      {"a record cut short: at the line its end is found, its RS's",
       rs + R"({"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[0,0],[10)" + "\n" +
           rs + c + "\n",
       {"#1 0 Malformed JSON @2", "C 4 1.00000"}},
      {"a record of two texts", rs + a + c + "\n", {"A 4 1.00000", "#2 0 Malformed JSON @1"}},
      {"one a line: lines that are no JSON, and the next read",
       a + "\nnot json\n}\n" + c + "\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @2", "#3 0 Malformed JSON @3", "C 4 1.00000"}},
      {"a byte-order mark before the first RS", "\xEF\xBB\xBF" + rs + a + "\n", {"A 4 1.00000"}},
      {"one feature a line, CR LF, blank lines", a + "\r\n\r\n" + polygon(square) + "\r\n" + c,
       {"A 4 1.00000", "#2 4 1.00000", "C 4 1.00000"}},
      {"one a line: a malformed line, and the next read",
       a + "\n{\"type\":\"Feature\",\"geometry\":nul}\n" + c + "\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @2", "C 4 1.00000"}},
      {"one a line: a feature left open, and the next line read",
       a + "\n{\"type\":\"Feature\",\"properties\":{}\n" + c + "\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @2", "C 4 1.00000"}},
      {"one a line: a feature left open, and the next line read though indented",
       a + "\n{\"type\":\"Feature\",\"properties\":{}\n        " + c + "\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @2", "C 4 1.00000"}},
      {"texts over several lines, one after another",
       "{\n \"type\": \"Feature\",\n \"id\": \"A\",\n \"geometry\": " + polygon(square) +
           "\n}\n{\n \"type\": \"Feature\",\n \"id\": \"C\",\n \"geometry\": " + polygon(square) +
           "\n}\n",
       {"A 4 1.00000", "C 4 1.00000"}},
      {"a collection stops at malformed JSON: the next ordinal, at the fault's line",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" + a + ",\n" +
           feature(polygon("[[[0,0],[100,0],[100,100],[0,0]]]]")) + ",\n" + c + "]}\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @3"}},
      {"a collection stops at a comma missing between features",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" + a + "\n" + c + "\n]}\n",
       {"A 4 1.00000", "#2 0 Malformed JSON @3"}},
  });
}

TEST(GeoJson, BadInput) {
  std::vector<Case> cases = {
      {"brackets not balanced", polygon("[[[0,0],[100,0],[100,100],[0,100],[0,0]]"),
       {"#1 0 Malformed JSON @1"}},
      {"brackets not balanced on a later line",
       "{\"type\":\"Polygon\",\n\"coordinates\":[[[0,0],[100,0],[100,100],[0,100],[0,0]]}",
       {"#1 0 Malformed JSON @2"}},
      {"a bracket too many after the document", polygon(square) + "]",
       {"#1 4 1.00000", "#2 0 Malformed JSON @1"}},
      {"a string not ended",
       R"({"type":"Feature","properties":{"note":"abc},"geometry":)" + polygon(square) + "}",
       {"#1 0 Malformed JSON @1"}},
      {"a coordinate that is a string",
       "{\"type\":\"Polygon\",\"coordinates\":[[\n[0,0],\n[100,\"0\"],\n[100,100],[0,100],[0,0]]]}",
       {"#1 1 Malformed JSON @3"}},
      {"a fraction after the coordinates' last bracket",
       R"({"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,0]]].5})",
       {"#1 0 Malformed JSON @1"}},
      {"an exponent after the coordinates' last bracket",
       R"({"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,0]]]e5})",
       {"#1 0 Malformed JSON @1"}},
      {"coordinates that are an object",
       "{\"type\":\"Polygon\",\n\"coordinates\":{\"x\":[[0,0],[100,0],[100,100],[0,0]]}}",
       {"#1 0 Malformed JSON @2"}},
      {"a hole of 3 positions, on a line of its own",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[100,0],[100,100],[0,100],[0,0]],\n"
       "[[1,1],[2,1],[1,1]]]}",
       {"#1 7 Ring of fewer than 4 positions @2"}},
      {"a coordinate that is null",
       "{\"type\":\"Polygon\",\"coordinates\":[[\n[0,0],\n[100,null],\n[100,100],[0,100],[0,0]]]}",
       {"#1 1 Malformed JSON @3"}},
      {"a coordinate that is an array",
       "{\"type\":\"Polygon\",\"coordinates\":[[\n[0,0],\n[100,[]],\n[100,100],[0,100],[0,0]]]}",
       {"#1 1 Malformed JSON @3"}},
      {"a position that is empty",
       "{\"type\":\"Polygon\",\"coordinates\":[[\n[0,0],\n[],\n[100,100],[0,100],[0,0]]]}",
       {"#1 1 Malformed JSON @3"}},
      {"a first position that is empty",
       "{\"type\":\"Polygon\",\"coordinates\":[[\n[],\n[0,0],[100,0],[100,100],[0,100],[0,0]]]}",
       {"#1 4 Malformed JSON @2"}},
      {"a position of one number",
       "{\"type\":\"Polygon\",\"coordinates\":[[\n[0,0],\n[100],\n[100,100],[0,100],[0,0]]]}",
       {"#1 1 Malformed JSON @3"}},
      // The depth a geometry's positions need is known at its end: its type
      // may come after them. Until then they are read.
      {"a Polygon's coordinates as deep as a MultiPolygon's",
       polygon("[" + square + "]"), {"#1 4 Malformed JSON @1"}},
      {"a Polygon without coordinates", R"({"type":"Polygon"})", {"#1 0 Malformed JSON @1"}},
      // Every position is read: the ring's closing one is among them.
      {"a ring of 3 positions",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[100,0],\n[0,0]]]}",
       {"#1 3 Ring of fewer than 4 positions @2"}},
      {"an empty ring", polygon("[[]]"), {"#1 0 Ring of fewer than 4 positions @1"}},
      {"a ring not closed, at the line of its last position",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[100,0],\n[100,100],\n[0,100]\n]]}",
       {"#1 4 Ring not closed @3"}},
      {"a byte-order mark and blanks before the document",
       "\xEF\xBB\xBF  \r\n\t\n    " + polygon(square), {"#1 4 1.00000"}},
      {"only an array", "[]", {"file: Not GeoJSON"}},
      {"an array of features", "[" + feature(polygon(square)) + "]", {"file: Not GeoJSON"}},
      {"an empty object", " {}\n", {"file: Not GeoJSON"}},
      {"TopoJSON",
       R"({"type":"Topology","objects":{"lots":{"type":"GeometryCollection","geometries":[)"
       R"({"type":"Polygon","arcs":[[0]]}]}},"arcs":[[[0,0],[100,0],[100,100],[0,0]]]})",
       {"file: Not GeoJSON"}},
      {"Esri JSON",
       R"({"displayFieldName":"","geometryType":"esriGeometryPolygon",)"
       R"("spatialReference":{"wkid":4326},"features":[{"attributes":{"id":1},)"
       R"("geometry":{"rings":[[[0,0],[100,0],[100,100],[0,0]]]}}]})",
       {"file: Not GeoJSON"}},
      {"an Esri JSON geometry",
       R"({"rings":[[[0,0],[100,0],[100,100],[0,0]]],"spatialReference":{"wkid":4326}})",
       {"file: Not GeoJSON"}},
      {"forced, a document that is a number", "5", {"file: Not GeoJSON"},
       {.format = format_named("geojson")}},
      {"forced, an empty file", "", {}, {.format = format_named("geojson")}},
      {"a coordinate beyond the double range: its feature's fault, and the next read",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" + feature(polygon(square)) + ",\n" +
           feature(polygon("[[[0,0],[1e400,0],[100,100],[0,0]]]"), R"("id":"big",)") + ",\n" +
           feature(polygon(square)) + "]}",
       {"#1 4 1.00000", "big 1 Floating point overflow @3", "#3 4 1.00000"}},
      {"a coordinate of 400 digits",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" +
           feature(polygon("[[[0,0],[1" + std::string(400, '0') + ",0],[100,100],[0,0]]]")) +
           ",\n" + feature(polygon(square)) + "]}",
       {"#1 1 Floating point overflow @2", "#2 4 1.00000"}},
      {"a coordinate 0e400, that is 0",
       polygon("[[[0e400,0],[100,0],[100,100],[0,100],[0,0]]]"), {"#1 4 1.00000"}},
      {"a coordinate beyond the double range that RapidJSON takes",
       "{\"type\":\"FeatureCollection\",\"features\":[\n" +
           feature(polygon("[[[0,0],[100,0],\n[1.8e308,100],[0,0]]]")) + ",\n" +
           feature(polygon(square)) + "]}",
       {"#1 2 Floating point overflow @3", "#2 4 1.00000"}},
      {"too many points: the turning points are counted, as in WKT", polygon(square),
       {"#1 4 Too many points @1"}, {.max_points = 3}},
      {"as many points as allowed", polygon(square), {"#1 4 1.00000"}, {.max_points = 4}},
  };
  // Numbers JSON does not have.
  for (const char* number : {".5", "5.", "+5", "NaN", "Infinity", "-", "0x10", "01", "1e"})
    cases.push_back({std::string("a coordinate ") + number,
                     std::string("{\"type\":\"Polygon\",\"coordinates\":[[[0,0],\n[") + number +
                         ",0],[100,100],[0,100],[0,0]]]}",
                     {"#1 0 Malformed JSON @2"}});
  check(cases);
}

TEST(GeoJson, DeepAndLongValues) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string too_deep = std::string(1100000, '[') + std::string(1100000, ']');
  const std::string long_text(3000000, 'x');
  check({
      {"nesting 100,000 deep in properties",
       R"({"type":"Feature","properties":{"deep":)" + deep + R"(},"geometry":)" +
           polygon(square) + "}",
       {"#1 4 1.00000"}},
      {"nesting 100,000 deep before the property -i names",
       R"({"type":"Feature","properties":{"deep":)" + deep + R"(,"name":"N"},"geometry":)" +
           polygon(square) + "}",
       {"N 4 1.00000"}, id_named("name")},
      {"nesting beyond a million levels", R"({"type":"Feature","properties":)" + too_deep + "}",
       {"#1 0 Value too long @1"}},
  });
}

// A value read past is read past whatever it holds: a number beyond the
// double range, a string or a key of megabytes, an object of megabytes.
// Only what is kept is bounded: the id's text, the property -i names, a
// coordinate's text (above) and the nesting.
TEST(GeoJson, SkippedValuesWhateverTheyHold) {
  const std::string long_text(3000000, 'x');
  // Four features, the second and third holding the value: in properties,
  // in an array there and in a foreign member of the geometry, then as the
  // id; each read.
  auto four = [](const std::string& value) {
    return collection(feature(polygon(square)) + ",\n" +
                      feature(R"({"type":"Polygon","bbox":[)" + value + "," + value +
                                  R"(],"coordinates":)" + square + "}",
                              "", R"({"big":)" + value + R"(,"list":[0,)" + value + "]}") +
                      ",\n" + feature(polygon(square), R"("id":)" + value + ",") + ",\n" +
                      feature(polygon(square), R"("note":)" + value + ","));
  };
  std::vector<Case> cases;
  for (const std::string& number :
       {std::string("1e400"), std::string("-1e400"), std::string("1e-400"),
        std::string("1E+400"), std::string("0.5e999999999999"), std::string("0e400"),
        "1" + std::string(400, '0'), "-1" + std::string(400, '0') + ".5"})
    cases.push_back({"the number " + number.substr(0, 12), four(number),
                     {"#1 4 1.00000", "#2 4 1.00000", number + " 4 1.00000", "#4 4 1.00000"}});
  cases.push_back({"1e400 as the property -i names, and in another",
                   feature(polygon(square), "", R"({"other":-1e400,"name":1e400})"),
                   {"1e400 4 1.00000"},
                   id_named("name")});
  cases.push_back({"1e400 in the collection's foreign member",
                   R"({"type":"FeatureCollection","scale":1e400,"features":[)" +
                       feature(polygon(square)) + "]}",
                   {"#1 4 1.00000"}});
  // The id then is the text of the id member, and -i names a property.
  cases.push_back({"a long string in properties, and the next feature",
                   "{\"type\":\"FeatureCollection\",\"features\":[\n{\"type\":\"Feature\","
                   "\"geometry\":" + polygon(square) + ",\n\"properties\":{\"note\":\"" +
                       long_text + "\"}},\n" + feature(polygon(square)) + "]}",
                   {"#1 4 1.00000", "#2 4 1.00000"}});
  cases.push_back({"a long key in properties",
                   "{\"type\":\"Feature\",\"geometry\":" + polygon(square) +
                       ",\n\"properties\":{\"" + long_text + "\":1}}",
                   {"#1 4 1.00000"}});
  cases.push_back({"a long key in properties, with -i",
                   "{\"type\":\"Feature\",\"geometry\":" + polygon(square) +
                       ",\n\"properties\":{\"" + long_text + "\":1,\"name\":\"N\"}}",
                   {"N 4 1.00000"}, id_named("name")});
  cases.push_back({"a long string in a foreign member, the key too",
                   feature(polygon(square), "\"" + long_text + "\":\"" + long_text + "\",",
                           "{\"note\":\"" + long_text + "\"}"),
                   {"#1 4 1.00000"}});
  cases.push_back({"a long number in properties",
                   feature(polygon(square), "", "{\"n\":1" +
                                                   std::string(3000000, '7') + ".25e-9}"),
                   {"#1 4 1.00000"}});
  std::string members;
  for (int i = 0; i < 300000; ++i) members += "\"m" + std::to_string(i) + "\":[1,\"v\"],";
  cases.push_back({"properties of megabytes",
                   "{\"type\":\"Feature\",\"geometry\":" + polygon(square) +
                       ",\n\"properties\":{" + members + "\"last\":0}}",
                   {"#1 4 1.00000"}});
  cases.push_back({"properties of megabytes, with -i",
                   "{\"type\":\"Feature\",\"geometry\":" + polygon(square) +
                       ",\n\"properties\":{" + members + "\"name\":\"N\"}}",
                   {"N 4 1.00000"}, id_named("name")});
  // A long string read past is still JSON: its escapes are checked.
  std::string escapes = long_text.substr(0, 2000000) + "\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00\\uDC00";
  cases.push_back({"a long string with every escape",
                   feature(polygon(square), "", "{\"note\":\"" + escapes + long_text + "\"}"),
                   {"#1 4 1.00000"}});
  for (const char* bad : {"\\q", "\\u12G4", "\\uD83Dx", "\\uD83D\\n", "\\uD83D\\uD83D",
                          "\\\x01", "\x01"})
    cases.push_back({std::string("a long string read past, with ") + bad,
                     collection(feature(polygon(square), "",
                                        "{\"note\":\"" + long_text.substr(0, 2000000) + bad +
                                            long_text + "\"}") +
                                ",\n" + feature(polygon(square))),
                     {"#1 0 Malformed JSON @1"}});
  // What is kept is bounded as ever.
  cases.push_back({"a long id", "{\"type\":\"Feature\",\"geometry\":" + polygon(square) +
                                    ",\n\"id\":\"" + long_text + "\"}",
                   {"#1 4 Value too long @2"}});
  cases.push_back({"a long number as the id", "{\"type\":\"Feature\",\"geometry\":" +
                                                  polygon(square) + ",\n\"id\":" +
                                                  std::string(3000000, '9') + "}",
                   {"#1 4 Value too long @2"}});
  cases.push_back({"a long string as the property -i names, and the next feature",
                   "{\"type\":\"FeatureCollection\",\"features\":[\n" +
                       feature(polygon(square), "", "\n{\"name\":\"" + long_text + "\"}") +
                       ",\n" + feature(polygon(square), "", R"({"name":"B"})") + "]}",
                   {" 4 Value too long @3", "B 4 1.00000"}, id_named("name")});
  check(cases);
}

// What the parser keeps of a string 3 MB long is cut at about 1 MiB.
TEST(GeoJson, ALongValueIsNotHeld) {
  if (heap_in_use() == 0) GTEST_SKIP() << "the C library tells no heap size here";
  const std::string file = "{\"type\":\"Feature\",\"geometry\":" + polygon(square) +
                           ",\"properties\":{\"note\":\"" + std::string(3000000, 'x') + "\"}}";
  Read cut = read_in(file, {}, false, 7, true);
  EXPECT_EQ(cut.recorder.lines, (Lines{"#1 4 1.00000"}));
  EXPECT_LT(cut.heap_growth, 2500000u);
}

TEST(GeoJson, Degrees) {
  // GeographicLib's Planimeter: 12308778361.46945 m2 for the 1 degree cell
  // at the equator, 755598.47852 m2 for the cell from 13.4 E 52.5 N, 0.01
  // degrees a side, and 30225.30069 m2 for its hole.
  const std::string cell = "[[13.4,52.5],[13.41,52.5],[13.41,52.51],[13.4,52.51],[13.4,52.5]]";
  const std::string hole =
      "[[13.402,52.502],[13.402,52.504],[13.404,52.504],[13.404,52.502],[13.402,52.502]]";
  const std::string crs_utm33 =
      R"("crs":{"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::32633"}},)";
  auto crs_named = [](const std::string& name) {
    return R"("crs":{"type":"name","properties":{"name":")" + name + R"("}},)";
  };
  ReadOptions units_given;
  units_given.units_given = true;
  check({
      {"the degree at the equator", polygon("[[[0,0],[1,0],[1,1],[0,1],[0,0]]]"),
       {"#1 4 1230877.83615"}, {}, true},
      {"a cell and its hole",
       polygon("[" + cell + "]") + "\n" + polygon("[" + cell + "," + hole + "]"),
       {"#1 4 75.55985", "#2 8 72.53732"}, {}, true},
      {"a latitude beyond 90 at its line",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[1,0],[1,\n95],[0,1],[0,0]]]}",
       {"#1 4 Latitude out of range @2"}, {}, true},
      {"a latitude beyond -90 at its line",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],\n[1,\n-90.5],[1,1],[0,0]]]}",
       {"#1 3 Latitude out of range @3"}, {}, true},
      {"a latitude beyond 90 in a ring not closed: the ring's fault, found first",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[1,95],\n[1,1],[0,1]]]}",
       {"#1 4 Ring not closed @2"}, {}, true},
      {"a latitude beyond 90 in a hole: the outer ring's points and the hole's",
       "{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[0,2],[2,2],[2,0],[0,0]],"
       "[[0.5,0.5],[1,0.5],\n[1,95],[0.5,1],[0.5,0.5]]]}",
       {"#1 8 Latitude out of range @2"}, {}, true},
      {"a crs member of another CRS: one warning that names it",
       R"({"type":"FeatureCollection",)" + crs_utm33 + R"("features":[)" +
           feature(polygon("[" + cell + "]")) + "]}",
       {"#1 4 75.55985"}, {}, true, {"'urn:ogc:def:crs:EPSG::32633'"}},
      {"the crs member after the features",
       R"({"type":"FeatureCollection","features":[)" + feature(polygon("[" + cell + "]")) + "]," +
           crs_utm33.substr(0, crs_utm33.size() - 1) + "}",
       {"#1 4 75.55985"}, {}, true, {"'urn:ogc:def:crs:EPSG::32633'"}},
      {"a crs member in each text of a sequence: one warning",
       feature(polygon("[" + cell + "]"), crs_utm33) + "\n" +
           feature(polygon("[" + cell + "]"), crs_utm33),
       {"#1 4 75.55985", "#2 4 75.55985"}, {}, true, {"EPSG::32633"}},
      {"a crs member that names no CRS",
       R"({"type":"Polygon",)"
       R"("crs":{"type":"link","properties":{"href":"http://example.com/crs/42","type":"proj4"}},)"
       R"("coordinates":[)" + cell + "]}",
       {"#1 4 75.55985"}, {}, true, {"crs member names no CRS by name"}},
      {"-u or -e given: no warning",
       R"({"type":"FeatureCollection",)" + crs_utm33 + R"("features":[)" +
           feature(polygon(square)) + "]}",
       {"#1 4 1.00000"}, units_given},
  });
  // Longitude and latitude on WGS84, by any of their names.
  std::vector<Case> wgs84;
  for (const char* name : {"urn:ogc:def:crs:OGC:1.3:CRS84", "urn:ogc:def:crs:OGC::CRS84",
                           "EPSG:4326", "epsg:4326", "urn:ogc:def:crs:EPSG::4326",
                           "http://www.opengis.net/def/crs/OGC/1.3/CRS84"})
    wgs84.push_back({name,
                     std::string(R"({"type":"FeatureCollection",)") + crs_named(name) +
                         R"("features":[)" +
                         feature(polygon("[" + cell + "]")) + "]}",
                     {"#1 4 75.55985"}, {}, true});
  check(wgs84);
}

// A geometry written as WKT and as GeoJSON, from rings written "x y, x y".
struct Shape {
  const char* name;
  std::vector<std::vector<std::string>> polygons;  // each polygon's rings
};

// "x y, x y" as [[x,y],[x,y]].
std::string json_ring(const std::string& ring) {
  std::string text = "[[";
  for (size_t i = 0; i < ring.size(); ++i) {
    if (ring[i] == ',') {
      text += "],[";
      while (i + 1 < ring.size() && ring[i + 1] == ' ') ++i;
    } else {
      text += ring[i] == ' ' ? ',' : ring[i];
    }
  }
  return text + "]]";
}

// Each polygon's rings, then the polygons, in brackets or parentheses.
std::string joined(const Shape& shape, std::string (*ring_text)(const std::string&), char open,
                   char close) {
  std::string polygons;
  for (const auto& rings : shape.polygons) {
    if (!polygons.empty()) polygons += ',';
    polygons += open;
    for (size_t i = 0; i < rings.size(); ++i) {
      if (i > 0) polygons += ',';
      polygons += ring_text(rings[i]);
    }
    polygons += close;
  }
  return polygons;
}

std::string json_of(const Shape& shape) {
  std::string polygons = joined(shape, json_ring, '[', ']');
  if (shape.polygons.size() == 1) return R"({"type":"Polygon","coordinates":)" + polygons + "}";
  return R"({"type":"MultiPolygon","coordinates":[)" + polygons + "]}";
}

std::string wkt_of(const Shape& shape) {
  auto ring = [](const std::string& text) { return "(" + text + ")"; };
  std::string polygons = joined(shape, ring, '(', ')');
  if (shape.polygons.size() == 1) return "POLYGON " + polygons;
  return "MULTIPOLYGON (" + polygons + ")";
}

TEST(GeoJson, SameAsWkt) {
  const Shape metres[] = {
      {"the calculator's clockwise ring",
       {{"512345.67 5512345.67, 512300.01 5512399.95, 512289.99 5512320.03, 512350.5 5512311.11, "
         "512345.67 5512345.67"}}},
      {"a polygon with two holes",
       {{"1000.25 2000.5, 1400.75 1990.125, 1410.5 2300.25, 990.5 2310.75, 1000.25 2000.5",
         "1050.5 2050.25, 1100.5 2150.75, 1150.125 2060.5, 1050.5 2050.25",
         "1200.5 2200.25, 1300.75 2210.5, 1250.25 2280.125, 1190.5 2250.5, 1200.5 2200.25"}}},
      {"three polygons",
       {{"0 0, 1e-3 0, 0 1e-3, 0 0"},
        {"-5000.5 -5000.5, -4000.25 -5100.75, -4100.5 -3900.125, -5000.5 -5000.5"},
        {"100 100, 300.3 100, 300.3 300.3, 100 300.3, 100 100",
         "150 150, 250 150, 250 250, 150 250, 150 150"}}},
  };
  const Shape degrees[] = {
      {"a field near Berlin",
       {{"13.401234 52.501234, 13.409876 52.500987, 13.410123 52.508765, 13.400456 52.509012, "
         "13.401234 52.501234"}}},
      {"across the antimeridian, with a hole",
       {{"179.5 -16.5, -179.5 -16.5, -179.5 -15.5, 179.5 -15.5, 179.5 -16.5",
         "179.9 -16.1, 179.9 -15.9, -179.9 -15.9, -179.9 -16.1, 179.9 -16.1"}}},
      {"two polygons, one clockwise",
       {{"-70.1 -33.1, -70 -33.1, -70 -33, -70.1 -33.1"},
        {"10 60, 10 61, 12 61, 12 60, 10 60"}}},
  };
  for (bool in_degrees : {false, true}) {
    std::vector<Shape> shapes(std::begin(metres), std::end(metres));
    if (in_degrees) shapes.assign(std::begin(degrees), std::end(degrees));
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(shape.name);
      Lines wkt = read_in(wkt_of(shape) + "\n", {}, in_degrees, 0).recorder.lines;
      ASSERT_EQ(wkt.size(), 1u);
      EXPECT_EQ(wkt[0].find('@'), std::string::npos) << wkt[0];
      EXPECT_EQ(read(json_of(shape), {}, in_degrees).lines, wkt) << json_of(shape);
      std::string with_id = "f";
      with_id += wkt[0].substr(2);  // in place of "#1"
      EXPECT_EQ(read(feature(json_of(shape), R"("id":"f",)"), {}, in_degrees).lines,
                Lines{with_id});
    }
  }
  // A collection's polygons, against WKT's.
  const std::string wkt_collection = "GEOMETRYCOLLECTION (POINT (1 2), " + wkt_of(metres[1]) +
                                     ", LINESTRING (0 0, 5 5), " + wkt_of(metres[2]) + ")\n";
  const std::string json_collection =
      R"({"type":"GeometryCollection","geometries":[{"type":"Point","coordinates":[1,2]},)" +
      json_of(metres[1]) + R"(,{"type":"LineString","coordinates":[[0,0],[5,5]]},)" +
      json_of(metres[2]) + "]}";
  Lines wkt = read_in(wkt_collection, {}, false, 0).recorder.lines;
  ASSERT_EQ(wkt.size(), 1u);
  EXPECT_EQ(wkt[0].find('@'), std::string::npos) << wkt[0];
  EXPECT_EQ(read(json_collection).lines, wkt);
}

}  // namespace
