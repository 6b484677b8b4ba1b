// The kinds of file not read, as a FileReader tells them from the first
// bytes of a file, however the reads cut it.
#include "unread_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "extended.h"
#include "file_reader.h"
#include "planar_measure.h"
#include "recorder.h"

namespace {

// What a FileReader says of the file read through reads of chunk bytes
// each (0: whole).
Lines read_through(const std::string& file, size_t chunk) {
  Extended::start();
  Recorder recorder;
  PlanarMeasure measure(recorder, Units::Metres);
  ReadOptions options;  // kept by the reader
  FileReader reader(options, [&](const Layout&) -> Measure& { return measure; }, recorder);
  size_t at = 0;
  Input input(
      [&](uint8_t* buffer, size_t size, size_t* got) -> SysCode {
        size_t n = std::min(size, file.size() - at);
        if (chunk != 0) n = std::min(n, chunk);
        memcpy(buffer, file.data() + at, n);
        at += n;
        *got = n;
        return 0;
      },
      chunk != 0 ? chunk : file.size() + 1);
  EXPECT_EQ(reader.read(input, 1 << 20), 0);
  return recorder.lines;
}

}  // namespace

// A kind not read is told from the same bytes however the reads cut them:
// the root after the XML declaration, a NUL past a control character, a
// dBASE header; and a NUL past the first two lines of text is no binary's.
// So are the formats of whole files.
TEST(UnreadKinds, ToldTheSameHoweverTheReadsCutTheFile) {
  std::string points = "0 0\n100 0\n100 100\n0 100\n";
  const struct {
    const char* name;
    std::string file;
    Lines expected;
  } cases[] = {
      {"KML", "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n</kml>\n",
       {"file: KML is not read: convert it to a GeoPackage with ogr2ogr"}},
      {"binary", "ab\x01" + std::string(600, 'x') + std::string(1, '\0') + "yz",
       {"file: binary data is not read: a NUL byte in its first KiB, and no kind of file read here"}},
      {"UTF-16", std::string("0\0 \0" "0\0\n\0" "1\0 \0" "0\0\n\0", 16),
       {"file: UTF-16 text is not read: save it as UTF-8 ('iconv -f UTF-16 -t UTF-8', or CSV "
        "UTF-8 in a spreadsheet)"}},
      {"dBASE", std::string("\x03\x7f\x01\x04\x02\0\0\0\x41\0\x51\0", 12) + std::string(20, '\0'),
       {"file: a dBASE table is not read: a Shapefile's .dbf is read with its .shp: name the .shp"}},
      {"a NUL past two lines", points + std::string(1, '\0') + "\n", {"#1 5 Missing Y field @5"}},
      // The formats of whole files, from as many bytes as each needs.
      {"GeoPackage", std::string("SQLite format 3\0", 16) + std::string(84, '\0'),
       {"file: a GeoPackage is read from its file, not from standard input"}},
      {"Shapefile", std::string("\0\0\x27\x0A", 4) + std::string(96, '\0'), {}},
      {"GeoJSON after blanks", "\n  \n {\"type\":\"Polygon\",\"coordinates\":[]}", {"#1 0 0.00000"}},
  };
  for (const auto& c : cases) {
    Lines whole = read_through(c.file, 0);
    EXPECT_EQ(whole, c.expected) << c.name;
    for (size_t chunk : {1, 7})
      EXPECT_EQ(read_through(c.file, chunk), whole) << c.name << " in reads of " << chunk;
  }
}

// GML is told by any one of its marks: a root named FeatureCollection, a
// gml:, wfs: or ogr: prefix, or GML's namespace in the first bytes; other
// XML is XML, and a KML root is KML whatever namespace it names.
TEST(UnreadKinds, GmlToldByAnyOneOfItsMarks) {
  const struct {
    const char* file;
    const char* kind;
  } cases[] = {
      {"<FeatureCollection>\n<member/>\n", "gml"},
      {"<?xml version=\"1.0\"?>\n<gml:Parcels>\n", "gml"},
      {"<wfs:Collection>\n", "gml"},
      {"<ogr:Layer>\n", "gml"},
      {"<Parcels xmlns=\"http://www.opengis.net/gml/3.2\">\n", "gml"},
      {"<!-- parcels -->\n<Parcels>\n", "xml"},
      {"<gmlParcels>\n", "xml"},
      {"<Collection xmlns:wfs=\"x\">\n", "xml"},
      {"<kml xmlns=\"http://www.opengis.net/gml\">\n", "kml"},
  };
  for (const auto& c : cases) {
    const UnreadKind* kind = unread_kind_of(c.file, "parcels.txt", false);
    ASSERT_NE(kind, nullptr) << c.file;
    EXPECT_STREQ(kind->name, c.kind) << c.file;
  }
}

// A dBASE table is told by its whole header: a version byte of dBASE, a
// date, a header and a record of sizes a table has, two reserved NULs;
// with any of them wrong, such bytes are binary data.
TEST(UnreadKinds, DbaseToldByItsWholeHeader) {
  const std::string header = std::string("\x03\x7f\x01\x04\x02\0\0\0\x41\0\x51\0", 12) + std::string(20, '\0');
  auto with = [&](size_t at, char byte) {
    std::string changed = header;
    changed[at] = byte;
    return changed;
  };
  const struct {
    const char* what;
    std::string start;
    const char* kind;
  } cases[] = {
      {"a dBASE III header", header, "dbf"},
      {"a version byte of no dBASE", with(0, '\x02'), "binary"},
      {"month 13", with(2, '\x0d'), "binary"},
      {"day 0", with(3, '\0'), "binary"},
      {"a header of 32 bytes", with(8, '\x20'), "binary"},
      {"a record of no bytes", with(10, '\0'), "binary"},
      {"a reserved byte set", with(31, '\x01'), "binary"},
  };
  for (const auto& c : cases) {
    const UnreadKind* kind = unread_kind_of(c.start, "table.dat", false);
    ASSERT_NE(kind, nullptr) << c.what;
    EXPECT_STREQ(kind->name, c.kind) << c.what;
  }
}
