// End to end: contour-areas on Shapefiles built here byte by byte: ring
// roles by winding, damaged records each the fault of its own record with
// the rest still read, a record whose length lies found again after it by
// its neighbours' headers or the .shx, ids from the .dbf in its encoding,
// what the .prj says or fails to say, and side files that are FIFOs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "byte_writer.h"
#include "folder.h"
#include "program.h"

namespace {

using Ring = Points;

std::string text(const Bytes& b) { return std::string(b.data.begin(), b.data.end()); }

// A big-endian 32-bit number, as the .shp's headers have them.
Bytes& be32(Bytes& b, uint32_t v) {
  b.little = false;
  b.u32(v);
  b.little = true;
  return b;
}

// A polygon record's content: type, box, counts, part indexes, X and Y, and
// for PolygonZ (15) its Z and M.
std::string polygon(const std::vector<Ring>& rings, uint32_t type = 5) {
  return text(shp_polygon(rings, type));
}

// A record of that content; its length in 16-bit words as the content's
// unless one is given.
std::string record(uint32_t number, const std::string& content, int64_t words = -1) {
  Bytes r;
  be32(r, number);
  be32(r, words >= 0 ? static_cast<uint32_t>(words) : static_cast<uint32_t>(content.size() / 2));
  return text(r) + content;
}

std::string shp(const std::vector<std::string>& contents) {
  std::string records;
  for (size_t i = 0; i < contents.size(); ++i) records += record(static_cast<uint32_t>(i + 1), contents[i]);
  Bytes h;
  be32(h, 9994);
  for (int i = 0; i < 5; ++i) be32(h, 0);
  be32(h, static_cast<uint32_t>((100 + records.size()) / 2)).u32(1000).u32(5);
  for (int i = 0; i < 8; ++i) h.f64(0);
  return text(h) + records;
}

// A .dbf of one character field "NAME", 16 wide, with that language byte.
std::string dbf(const std::vector<std::string>& names, uint8_t language = 0) {
  Bytes h;
  h.u8(3).u8(0x7A).u8(0x0C).u8(0x11).u32(static_cast<uint32_t>(names.size()));
  h.u8(65).u8(0);  // the header: 32 + 32 + 1
  h.u8(17).u8(0);  // a record: the deletion flag + 16
  for (int i = 0; i < 17; ++i) h.u8(0);
  h.u8(language).u8(0).u8(0);
  Bytes d{};
  d.data = h.data;
  std::string field = "NAME";
  field.resize(11, '\0');
  std::string table = text(d) + field + "C" + std::string(4, '\0') + static_cast<char>(16) +
                      std::string(15, '\0') + '\x0D';
  for (const std::string& n : names) {
    std::string value = n;
    value.resize(16, ' ');
    table += " " + value;
  }
  return table + '\x1A';
}

// A clockwise square of that side from (x, y): an outer ring.
Ring square(double x, double y, double side) {
  return {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}};
}
// The same counter-clockwise: a hole.
Ring reversed(Ring r) { return Ring(r.rbegin(), r.rend()); }

const char utm33[] =
    "PROJCS[\"WGS_1984_UTM_Zone_33N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
    "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
    "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",15.0],PARAMETER[\"Scale_Factor\",0.9996],"
    "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // beside parcels.shp
  std::vector<std::string> options;
  std::string out;
  std::vector<std::string> err;
  int status;
};

Outcome run_case(const std::string& shp_bytes, const Case& c) {
  Folder folder;
  folder.write("parcels.shp", shp_bytes);
  for (const auto& [name, content] : c.files) folder.write(name, content);
  std::vector<std::string> options = c.options;
  options.push_back("parcels.shp");
  return run_program(contour_areas(options, folder.path()), "");
}

// Each case run on that .shp: its output, its messages and its status.
void expect_cases(const std::string& shp_bytes, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome run = run_case(shp_bytes, c);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(lines_of(run.err), c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

const std::string prj_note = "contour-areas: parcels.shp: CRS 'WGS_1984_UTM_Zone_33N': metres";

TEST(BatchShapefile, RecordsAndTheirFaults) {
  std::string hectare = polygon({square(0, 0, 100)});
  const std::string shp_file = shp({
      hectare,
      polygon({square(0, 0, 300), reversed(square(100, 100, 100))}),  // 9 - 1
      polygon({square(0, 0, 100), square(200, 0, 100)}),             // two outer rings
      polygon({reversed(square(0, 0, 200))}),                         // wound the wrong way
      polygon({square(0, 0, 100)}, 15),                               // PolygonZ
      std::string("\0\0\0\0", 4),                                     // null
      text(Bytes().u32(1).f64(1).f64(2)),                              // a point
      polygon({{{0, 0}, {0, 1}, {0, 0}}}),                            // 3 points
      polygon({{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}),                    // not closed
      polygon({{{0, 0}, {0, NAN}, {1, 1}, {1, 0}, {0, 0}}}),
      hectare.substr(0, 50),                                          // parts past the record
  });
  const std::string ids = "1\t4\t1.00000\n2\t8\t8.00000\n3\t8\t2.00000\n4\t4\t4.00000\n5\t4\t1.00000\n"
                          "6\t0\tNo geometry\n7\t0\tNot a polygon\n";
  Outcome run = run_case(shp_file, {"", {{"parcels.prj", utm33}}, {}, "", {}, 1});
  std::vector<std::string> out = lines_of(run.out), err = lines_of(run.err);
  ASSERT_EQ(out.size(), 11u) << run.out;
  EXPECT_EQ(run.out.substr(0, ids.size()), ids);
  EXPECT_EQ(out[7].substr(0, 2), "8\t");
  EXPECT_EQ(out[7].substr(out[7].rfind('\t') + 1), "Ring of fewer than 4 positions");
  EXPECT_EQ(out[8].substr(out[8].rfind('\t') + 1), "Ring not closed");
  EXPECT_EQ(out[9].substr(out[9].rfind('\t') + 1), "Coordinate not finite");
  EXPECT_EQ(out[10].substr(out[10].rfind('\t') + 1), "Malformed shape record");
  EXPECT_EQ(err, (std::vector<std::string>{
                     prj_note,
                     "contour-areas: parcels.shp: warning: record 4 has no clockwise ring, the "
                     "outer rings of a Shapefile: each record so wound is read as outer rings",
                     "parcels.shp:6: No geometry", "parcels.shp:7: Not a polygon",
                     "parcels.shp:8: Ring of fewer than 4 positions", "parcels.shp:9: Ring not closed",
                     "parcels.shp:10: Coordinate not finite",
                     "parcels.shp:11: Malformed shape record"}));
  EXPECT_EQ(run.status, 1);
}

// A file cut short, or a record whose length runs past the end: the
// records before it are read, and it is the fault of its own.
TEST(BatchShapefile, TruncatedFiles) {
  std::string whole = shp({polygon({square(0, 0, 100)}), polygon({square(0, 0, 200)})});
  std::string second = record(2, polygon({square(0, 0, 200)}));
  // A polygon's header of 9,000,000 points, and 16 bytes of them.
  Bytes claims;
  claims.u32(5);
  for (int i = 0; i < 4; ++i) claims.f64(0);
  claims.u32(1).u32(9000000).u32(0).f64(0).f64(0);
  struct Cut {
    const char* what;
    std::string bytes;
  } cuts[] = {
      {"in the last record's points", whole.substr(0, whole.size() - 9)},
      {"in the last record's header", whole.substr(0, whole.size() - second.size() + 5)},
      {"a length past the end",
       whole.substr(0, whole.size() - second.size()) + record(2, polygon({square(0, 0, 200)}), 1000)},
      // 8 bytes of header and 0xFFFFFFF8 of content: 2^32, which no
      // 32-bit count holds.
      {"a length whose record is 4 GiB",
       whole.substr(0, whole.size() - second.size()) + record(2, text(claims), 0x7FFFFFFC)},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.what);
    Outcome run = run_case(cut.bytes, {"", {}, {}, "", {}, 1});
    EXPECT_EQ(run.out, "1\t4\t1.00000\n2\t0\tRecord truncated\n");
    EXPECT_EQ(lines_of(run.err),
              (std::vector<std::string>{
                  "contour-areas: parcels.shp: no CRS: the coordinates are taken as metres",
                  "parcels.shp:2: Record truncated"}));
    EXPECT_EQ(run.status, 1);
  }
  // A header alone is a file of no records; less is no Shapefile.
  Outcome empty = run_case(whole.substr(0, 100), {"", {}, {"-q"}, "", {}, 0});
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.status, 0);
  Outcome short_header = run_case(whole.substr(0, 60), {"", {}, {"-q"}, "", {}, 0});
  EXPECT_EQ(short_header.err, "contour-areas: parcels.shp: Not a Shapefile (.shp)\n");
  EXPECT_EQ(short_header.status, 2);
}

TEST(BatchShapefile, TooManyPointsIsToldBeforeTheyAreRead) {
  // 2^31 points claimed in a record of a few bytes.
  Bytes huge;
  huge.u32(5);
  for (int i = 0; i < 4; ++i) huge.f64(0);
  huge.u32(1).u32(0x7FFFFFFF).u32(0);
  std::string file = shp({polygon({square(0, 0, 100)}), text(huge), polygon({square(0, 0, 100)})});
  Outcome run = run_case(file, {"", {}, {"-q"}, "", {}, 1});
  EXPECT_EQ(run.out, "1\t4\t1.00000\n2\t0\tToo many points\n3\t4\t1.00000\n");
  // The same in the 44 bytes of a polygon's counts alone.
  Bytes counts;
  counts.u32(5);
  for (int i = 0; i < 4; ++i) counts.f64(0);
  counts.u32(1).u32(0x7FFFFFFF);
  Outcome alone = run_case(shp({text(counts)}), {"", {}, {"-q"}, "", {}, 1});
  EXPECT_EQ(alone.out, "1\t0\tToo many points\n");
  Outcome limited = run_case(file, {"", {}, {"-q", "--max-points=3"}, "", {}, 1});
  EXPECT_EQ(limited.out, "1\t0\tToo many points\n2\t0\tToo many points\n3\t0\tToo many points\n");
}

// Ids from the .dbf, trimmed, in UTF-8 from the encoding its .cpg or
// language byte names; a .dbf shorter than the .shp.
TEST(BatchShapefile, IdsFromTheDbf) {
  std::string two = shp({polygon({square(0, 0, 100)}), polygon({square(0, 0, 200)})});
  const std::string latin = "M\xFCller";  // ü in ISO-8859-1 and Windows-1252
  const std::string euro = "\x80 lot";    // € in Windows-1252, a C1 control in ISO-8859-1
  const std::vector<Case> cases = {
      {"no .cpg, no language byte: ISO-8859-1", {{"parcels.dbf", dbf({latin, euro})}}, {},
       "M\xC3\xBCller\t4\t1.00000\n\xC2\x80 lot\t4\t4.00000\n", {}, 0},
      {".cpg 1252", {{"parcels.dbf", dbf({latin, euro})}, {"parcels.cpg", "1252\n"}}, {},
       "M\xC3\xBCller\t4\t1.00000\n\xE2\x82\xAC lot\t4\t4.00000\n", {}, 0},
      {"language byte 3: Windows-1252", {{"parcels.dbf", dbf({latin, euro}, 3)}}, {},
       "M\xC3\xBCller\t4\t1.00000\n\xE2\x82\xAC lot\t4\t4.00000\n", {}, 0},
      {"language byte 87: ISO-8859-1", {{"parcels.dbf", dbf({latin, euro}, 87)}}, {},
       "M\xC3\xBCller\t4\t1.00000\n\xC2\x80 lot\t4\t4.00000\n", {}, 0},
      {".cpg UTF-8", {{"parcels.dbf", dbf({"M\xC3\xBCller", "  padded  "})}, {"parcels.cpg", "UTF-8"}},
       {}, "M\xC3\xBCller\t4\t1.00000\npadded\t4\t4.00000\n", {}, 0},
      {"another encoding passes unchanged",
       {{"parcels.dbf", dbf({latin, euro})}, {"parcels.cpg", "KOI8-R"}}, {"-i", "name"},
       latin + "\t4\t1.00000\n" + euro + "\t4\t4.00000\n",
       {"contour-areas: parcels.shp: warning: the ids' encoding, KOI8-R, is not one read here "
        "(UTF-8, ISO-8859-1, Windows-1252): they pass unchanged",
        prj_note},
       0},
      {"a .dbf shorter than the .shp", {{"parcels.dbf", dbf({"first"})}}, {},
       "first\t4\t1.00000\n2\t0\tNo DBF record\n", {"parcels.shp:2: No DBF record"}, 1},
      {"a .dbf cut short of the records its header counts",
       {{"parcels.dbf", dbf({"first", "second"}).substr(0, 65 + 17 + 9)}}, {},
       "first\t4\t1.00000\n2\t0\tNo DBF record\n", {"parcels.shp:2: No DBF record"}, 1},
      {"a field by number", {{"parcels.dbf", dbf({"a", "b"})}}, {"-i", "1", "-q"},
       "a\t4\t1.00000\nb\t4\t4.00000\n", {}, 0},
      {"no such field", {{"parcels.dbf", dbf({"a", "b"})}}, {"-i", "owner"}, "",
       {"contour-areas: parcels.shp: no field named 'owner' in parcels.dbf (the fields: 'NAME')"}, 2},
      {"no .dbf", {}, {}, "",
       {"contour-areas: parcels.shp: cannot read parcels.dbf, which holds the id field"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Case with = c;
    if (with.options.empty()) with.options = {"-i", "name", "-q"};
    with.files.push_back({"parcels.prj", utm33});
    Outcome run = run_case(two, with);
    EXPECT_EQ(run.out, c.out);
    std::vector<std::string> err = lines_of(run.err);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A .dbf of character fields 8 wide, of those names, a record for each row
// of their values.
std::string dbf_of(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows) {
  Bytes h;
  uint32_t header = 32 + 32 * static_cast<uint32_t>(names.size()) + 1;
  uint32_t record = 1 + 8 * static_cast<uint32_t>(names.size());
  h.u8(3).u8(0x7A).u8(0x0C).u8(0x11).u32(static_cast<uint32_t>(rows.size()));
  h.u8(header & 0xFF).u8(header >> 8).u8(record & 0xFF).u8(record >> 8);
  for (int i = 0; i < 20; ++i) h.u8(0);
  std::string table = text(h);
  for (std::string name : names) {
    name.resize(11, '\0');
    table += name + "C" + std::string(4, '\0') + static_cast<char>(8) + std::string(15, '\0');
  }
  table += '\x0D';
  for (const std::vector<std::string>& row : rows) {
    table += " ";
    for (std::string value : row) {
      value.resize(8, ' ');
      table += value;
    }
  }
  return table + '\x1A';
}

// -i names a .dbf field as a header's: the same name first, else the only
// one of it in any case; a name that chooses none, or a number past the
// last field, is refused with the fields there are.
TEST(BatchShapefile, FieldNamesMatchExactlyElseInAnyCase) {
  std::string two = shp({polygon({square(0, 0, 100)}), polygon({square(0, 0, 200)})});
  std::vector<std::string> many;
  std::vector<std::vector<std::string>> many_rows(2);
  std::string twenty;
  for (int i = 1; i <= 25; ++i) {
    many.push_back("F" + std::to_string(i));
    for (auto& row : many_rows) row.push_back("v");
    if (i <= 20) twenty += (i > 1 ? ", 'F" : "'F") + std::to_string(i) + "'";
  }
  const std::string id_fields = dbf_of({"ID", "id", "OWNER"}, {{"A", "a", "Kim"}, {"B", "b", "Lee"}});
  const std::vector<Case> cases = {
      {"the same name wins over another case", {{"parcels.dbf", id_fields}}, {"-q", "-i", "id"},
       "a\t4\t1.00000\nb\t4\t4.00000\n", {}, 0},
      {"the same name in upper case", {{"parcels.dbf", id_fields}}, {"-q", "-i", "ID"},
       "A\t4\t1.00000\nB\t4\t4.00000\n", {}, 0},
      {"the only one in any case", {{"parcels.dbf", id_fields}}, {"-q", "-i", "Owner"},
       "Kim\t4\t1.00000\nLee\t4\t4.00000\n", {}, 0},
      {"several in any case", {{"parcels.dbf", id_fields}}, {"-q", "-i", "Id"}, "",
       {"contour-areas: parcels.shp: -i 'Id' matches more than one field in parcels.dbf: 'ID', "
        "'id'"},
       2},
      {"none: the fields listed", {{"parcels.dbf", id_fields}}, {"-q", "-i", "parcel"}, "",
       {"contour-areas: parcels.shp: no field named 'parcel' in parcels.dbf (the fields: 'ID', "
        "'id', 'OWNER')"},
       2},
      {"a number past the last field", {{"parcels.dbf", id_fields}}, {"-q", "-i", "4"}, "",
       {"contour-areas: parcels.shp: no field 4 in parcels.dbf (the fields: 'ID', 'id', 'OWNER')"},
       2},
      {"25 fields: 20 listed", {{"parcels.dbf", dbf_of(many, many_rows)}}, {"-q", "-i", "parcel"},
       "",
       {"contour-areas: parcels.shp: no field named 'parcel' in parcels.dbf (the fields: " + twenty +
        " and 5 more)"},
       2},
      {"a tab in a name shown as a blank", {{"parcels.dbf", dbf_of({"a\tb", "c"}, {{"1", "2"}})}},
       {"-q", "-i", "parcel"}, "",
       {"contour-areas: parcels.shp: no field named 'parcel' in parcels.dbf (the fields: 'a b', "
        "'c')"},
       2},
  };
  expect_cases(two, cases);
}

// What the .prj says, or fails to say, and the options over it.
TEST(BatchShapefile, UnitsFromThePrj) {
  std::string file = shp({polygon({square(0, 0, 100)})});
  const char ftus[] =
      "PROJCS[\"NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet\",GEOGCS[\"GCS_North_"
      "American_1983\",DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,"
      "298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
      "PROJECTION[\"Lambert_Conformal_Conic\"],UNIT[\"Foot_US\",0.3048006096012192]]";
  const std::vector<Case> cases = {
      {"metres", {{"parcels.prj", utm33}}, {}, "1\t4\t1.00000\n", {prj_note}, 0},
      {"US survey feet", {{"parcels.prj", ftus}}, {}, "1\t4\t0.09290\n",
       {"contour-areas: parcels.shp: CRS 'NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_"
        "Feet': US survey feet"},
       0},
      {"overridden by -u", {{"parcels.prj", ftus}}, {"-u", "m"}, "1\t4\t1.00000\n",
       {"contour-areas: parcels.shp: the CRS 'NAD_1983_StatePlane_New_York_Long_Island_FIPS_"
        "3104_Feet' (US survey feet) is overridden: metres"},
       0},
      {"no .prj", {}, {}, "1\t4\t1.00000\n",
       {"contour-areas: parcels.shp: no CRS: the coordinates are taken as metres"}, 0},
      {"no .prj, -u ft", {}, {"-u", "ft"}, "1\t4\t0.09290\n", {}, 0},
      {"garbage", {{"parcels.prj", "PROJCS[\"cut"}}, {}, "1\t4\t1.00000\n",
       {"contour-areas: parcels.shp: warning: the CRS cannot be read: the coordinates are "
        "taken as metres"},
       0},
      {"garbage, -u us-ft", {{"parcels.prj", "\x01\x02"}}, {"-u", "us-ft"}, "1\t4\t0.09290\n",
       {"contour-areas: parcels.shp: warning: the CRS cannot be read: the coordinates are "
        "taken as US survey feet"},
       0},
  };
  expect_cases(file, cases);
}

// The .shp with one record's length, in 16-bit words, changed by words.
std::string with_length(std::string file, size_t record_at, int64_t words) {
  auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(file[record_at + 4 + i])}; };
  uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  uint32_t changed = static_cast<uint32_t>(length + words);
  for (int i = 0; i < 4; ++i) file[record_at + 4 + i] = static_cast<char>(changed >> (8 * (3 - i)));
  return file;
}

// The offsets of a .shp's records, from their headers.
std::vector<size_t> record_offsets(const std::string& file) {
  std::vector<size_t> offsets;
  for (size_t at = 100; at + 8 <= file.size();) {
    offsets.push_back(at);
    auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(file[at + 4 + i])}; };
    at += 8 + 2 * size_t{byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)};
  }
  return offsets;
}

// The .shx of a sound .shp: its header, then each record's offset and
// length in 16-bit words.
std::string shx_of(const std::string& file) {
  Bytes b;
  std::vector<size_t> offsets = record_offsets(file);
  be32(b, 9994);
  for (int i = 0; i < 5; ++i) be32(b, 0);
  be32(b, static_cast<uint32_t>(50 + 4 * offsets.size())).u32(1000).u32(5);
  for (int i = 0; i < 8; ++i) b.f64(0);
  for (size_t at : offsets) {
    be32(b, static_cast<uint32_t>(at / 2));
    be32(b, static_cast<uint32_t>((static_cast<uint8_t>(file[at + 6]) << 8 | static_cast<uint8_t>(file[at + 7]))));
  }
  return text(b);
}

// One record whose length lies is its own fault or reads, and every other
// record reads as in the sound file, with its own number and .dbf record.
TEST(BatchShapefile, ARecordWhoseLengthLiesLosesNoOther) {
  const std::vector<std::string> contents = {
      polygon({square(0, 0, 100)}),       polygon({square(0, 0, 200)}),
      polygon({square(0, 0, 300)}, 15),   polygon({square(0, 0, 400)}),
      polygon({square(0, 0, 500)}),
  };
  const std::string sound = shp(contents);
  const std::vector<size_t> at = record_offsets(sound);
  const std::string names = dbf({"a", "b", "c", "d", "e"});
  const std::string rows[] = {"a\t4\t1.00000\n", "b\t4\t4.00000\n", "c\t4\t9.00000\n",
                              "d\t4\t16.00000\n", "e\t4\t25.00000\n"};
  auto all_but = [&](size_t record, const std::string& row) {
    std::string out;
    for (size_t i = 0; i < 5; ++i) out += i == record ? row : rows[i];
    return out;
  };
  struct Lie {
    const char* what;
    size_t record;  // from 0
    int64_t words;
    std::string row;  // the record's own
    std::string err;
  } lies[] = {
      {"2 words too long", 1, 2, "b\t0\tRecord truncated\n", "parcels.shp:2: Record truncated"},
      {"2 words too short", 1, -2, "b\t0\tMalformed shape record\n",
       "parcels.shp:2: Malformed shape record"},
      {"past the end of the file", 1, 0x40000000, "b\t0\tRecord truncated\n",
       "parcels.shp:2: Record truncated"},
      {"a length of 0", 3, -64, "d\t0\tMalformed shape record\n",
       "parcels.shp:4: Malformed shape record"},
      // Short of its Z's and M's end: its X and Y are whole.
      {"a PolygonZ short of its M", 2, -20, rows[2], ""},
      {"the first record, too long", 0, 6, "a\t0\tRecord truncated\n",
       "parcels.shp:1: Record truncated"},
      {"the last record, too long", 4, 2, "e\t0\tRecord truncated\n",
       "parcels.shp:5: Record truncated"},
      // What is left after it is no record.
      {"the last record, too short", 4, -2, "e\t0\tMalformed shape record\n",
       "parcels.shp:5: Malformed shape record"},
  };
  for (bool with_shx : {false, true}) {
    for (const Lie& lie : lies) {
      SCOPED_TRACE(std::string(lie.what) + (with_shx ? ", with the .shx" : ""));
      Case c{"", {{"parcels.dbf", names}}, {"-q", "-i", "name"}, "", {}, 0};
      if (with_shx) c.files.push_back({"parcels.shx", shx_of(sound)});
      Outcome run = run_case(with_length(sound, at[lie.record], lie.words), c);
      EXPECT_EQ(run.out, all_but(lie.record, lie.row));
      EXPECT_EQ(run.err, lie.err.empty() ? "" : lie.err + "\n");
      EXPECT_EQ(run.status, lie.err.empty() ? 0 : 1);
    }
  }
  // A record's number, or the next one's, wrong: each read where the
  // lengths say.
  for (size_t record : {size_t{0}, size_t{2}, size_t{4}}) {
    std::string file = sound;
    file[at[record] + 3] = '\x63';
    Outcome run = run_case(file, {"", {{"parcels.dbf", names}}, {"-q", "-i", "name"}, "", {}, 0});
    EXPECT_EQ(run.out, all_but(5, "")) << record;
    EXPECT_EQ(run.status, 0);
  }
}

// The .shx decides where the next record begins before the search does: a
// record whose length lies holds, after its points, what looks like a
// record 2 of a null shape and the header of a record 3, which the search
// takes for them without the .shx.
TEST(BatchShapefile, TheShxFindsTheNextRecord) {
  Bytes decoy;
  be32(decoy, 2);
  be32(decoy, 2).u32(0);  // 4 bytes, a null shape
  be32(decoy, 3);
  be32(decoy, 0);
  const std::string first = polygon({square(0, 0, 100)}) + text(decoy);
  const std::string sound = shp({first, polygon({square(0, 0, 200)}), polygon({square(0, 0, 300)})});
  const std::string shx = shx_of(sound);
  const std::string damaged = with_length(sound, 100, 2);
  Outcome with = run_case(damaged, {"", {{"parcels.shx", shx}}, {"-q"}, "", {}, 1});
  EXPECT_EQ(with.out, "1\t0\tRecord truncated\n2\t4\t4.00000\n3\t4\t9.00000\n");
  EXPECT_EQ(with.err, "parcels.shp:1: Record truncated\n");
  Outcome without = run_case(damaged, {"", {}, {"-q"}, "", {}, 1});
  EXPECT_EQ(without.out.substr(0, 37), "1\t0\tRecord truncated\n2\t0\tNo geometry\n");
  // A .shx that is a FIFO is not read, and not waited on.
  Folder folder;
  folder.write("parcels.shp", damaged);
  ASSERT_EQ(mkfifo((folder.path() + "/parcels.shx").c_str(), 0600), 0);
  Outcome fifo = run_program(contour_areas({"-q", "parcels.shp"}, folder.path()), "");
  EXPECT_EQ(fifo.out, without.out);
  EXPECT_EQ(fifo.status, without.status);
}

// A record longer than the window that is looked into for the next
// record's header (16 MiB) is read as it streams by, its X and Y copied and
// its Z skipped; the record after it reads.
TEST(BatchShapefile, ARecordLongerThanTheWindow) {
  // A clockwise square of 1000 m with 1,100,000 more points along its last
  // side: 100 ha exactly, whatever their X.
  Ring ring = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
  const int more = 1100000;
  for (int i = 1; i <= more; ++i) ring.push_back({1000 - 1000.0 * i / (more + 1), 0});
  ring.push_back({0, 0});
  const std::string file = shp({polygon({square(0, 0, 100)}), polygon({ring}, 15),
                                polygon({square(0, 0, 200)})});
  ASSERT_GT(file.size(), size_t{16} << 20);
  Outcome run = run_case(file, {"", {}, {"-q"}, "", {}, 0});
  EXPECT_EQ(run.out, "1\t4\t1.00000\n2\t" + std::to_string(more + 4) + "\t100.00000\n3\t4\t4.00000\n");
  EXPECT_EQ(run.status, 0);
  // Cut in its Z: the record is cut short, and the last.
  Outcome cut = run_case(file.substr(0, file.size() - 200000), {"", {}, {"-q"}, "", {}, 1});
  EXPECT_EQ(cut.out, "1\t4\t1.00000\n2\t0\tRecord truncated\n");
  // Past --max-points: told by its counts and skipped unread, unless it is
  // cut short, which is told first.
  const struct {
    size_t cut;
    std::string out;
  } limited[] = {
      {0, "1\t4\t1.00000\n2\t0\tToo many points\n3\t4\t4.00000\n"},
      {200000, "1\t4\t1.00000\n2\t0\tRecord truncated\n"},
  };
  for (const auto& l : limited) {
    SCOPED_TRACE(l.cut);
    Outcome run = run_case(file.substr(0, file.size() - l.cut),
                           {"", {}, {"-q", "--max-points=1000"}, "", {}, 1});
    EXPECT_EQ(run.out, l.out);
    EXPECT_EQ(run.status, 1);
  }
}

// The fixture GDAL wrote, one of its records' lengths changed: the others
// read as before.
TEST(BatchShapefile, AFixtureWithALengthThatLies) {
  std::ifstream in(CONTOUR_AREA_TEST_DATA "/gis/utm33.shp", std::ios::binary);
  const std::string sound((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<size_t> at = record_offsets(sound);
  ASSERT_EQ(at.size(), 6u);
  Outcome whole = run_case(sound, {"", {}, {"-q"}, "", {}, 1});
  std::vector<std::string> rows = lines_of(whole.out);
  ASSERT_EQ(rows.size(), 6u);
  for (size_t record = 0; record < at.size(); ++record) {
    for (int64_t words : {-4, 4, 100000}) {
      SCOPED_TRACE(std::to_string(record + 1) + ": " + std::to_string(words));
      Outcome run = run_case(with_length(sound, at[record], words), {"", {}, {"-q"}, "", {}, 1});
      std::vector<std::string> out = lines_of(run.out);
      ASSERT_EQ(out.size(), 6u) << run.out;
      for (size_t i = 0; i < out.size(); ++i) {
        if (i == record) continue;
        EXPECT_EQ(out[i], rows[i]);
      }
      EXPECT_EQ(out[record].substr(0, 2), std::to_string(record + 1) + "\t");
      EXPECT_EQ(run.status, 1);
    }
  }
}

// A FIFO beside the .shp, with no writer, is never waited on (a run that
// hangs fails the test at its deadline): a .prj that is one is a CRS that
// cannot be read, a .cpg one names no encoding, a .dbf one cannot be read
// when -i needs it and is not opened otherwise, a .shx one is not read.
TEST(BatchShapefile, SideFilesThatAreFifos) {
  const std::string file = shp({polygon({square(0, 0, 100)}), polygon({square(0, 0, 200)})});
  const std::string names = dbf({"M\xFC", "b"});
  struct Fifo {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> options;
    std::string out, err;
    int status;
  } fifos[] = {
      {"parcels.prj", {}, {}, "1\t4\t1.00000\n2\t4\t4.00000\n",
       "contour-areas: parcels.shp: warning: the CRS cannot be read: the coordinates are taken as "
       "metres\n",
       0},
      {"parcels.cpg", {{"parcels.dbf", names}}, {"-q", "-i", "name"},
       "M\xC3\xBC\t4\t1.00000\nb\t4\t4.00000\n", "", 0},
      {"parcels.dbf", {}, {"-i", "name"}, "",
       "contour-areas: parcels.shp: cannot read parcels.dbf, which holds the id field\n", 2},
      {"parcels.dbf", {}, {"-q"}, "1\t4\t1.00000\n2\t4\t4.00000\n", "", 0},
      {"parcels.shx", {}, {"-q"}, "1\t0\tRecord truncated\n2\t4\t4.00000\n",
       "parcels.shp:1: Record truncated\n", 1},
  };
  for (const Fifo& f : fifos) {
    SCOPED_TRACE(f.name);
    Folder folder;
    // The .shx is only looked at after a damaged record: the first one here.
    folder.write("parcels.shp", std::string(f.name) == "parcels.shx"
                                    ? with_length(file, 100, 2)
                                    : file);
    for (const auto& [name, content] : f.files) folder.write(name, content);
    ASSERT_EQ(mkfifo((folder.path() + "/" + f.name).c_str(), 0600), 0);
    std::vector<std::string> options = f.options;
    options.push_back("parcels.shp");
    Outcome run = run_program(contour_areas(options, folder.path()), "");
    EXPECT_EQ(run.out, f.out);
    EXPECT_EQ(run.err, f.err);
    EXPECT_EQ(run.status, f.status);
  }
}

// From standard input there is nothing beside it: the record numbers, in
// metres.
TEST(BatchShapefile, FromStandardInput) {
  std::string file = shp({polygon({square(0, 0, 100)}), polygon({square(0, 0, 200)})});
  Outcome run = run_program(contour_areas({}), file);
  EXPECT_EQ(run.out, "1\t4\t1.00000\n2\t4\t4.00000\n");
  EXPECT_EQ(run.err, "contour-areas: -: no CRS: the coordinates are taken as metres\n");
  EXPECT_EQ(run.status, 0);
  Outcome with_id = run_program(contour_areas({"-i", "name"}), file);
  EXPECT_EQ(with_id.err, "contour-areas: -: an id field needs the .dbf beside a named .shp\n");
  EXPECT_EQ(with_id.status, 2);
}

}  // namespace
