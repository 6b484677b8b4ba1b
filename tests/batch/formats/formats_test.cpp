// The table of the formats, as the native build has it (every format):
// each told by its own identify, from as many of the first bytes as it
// needs, and named as -f and --help name it.
#include "formats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Identified identify(const char* format, std::string_view start) {
  const Format* f = format_named(format);
  EXPECT_NE(f, nullptr) << format;
  if (f && f->claims) {  // from its first two lines
    size_t lf = start.find('\n');
    return f->claims(start.substr(0, lf), lf == std::string_view::npos ? "" : start.substr(lf + 1))
               ? Identified::Yes
               : Identified::No;
  }
  return f && f->identify ? f->identify(start, "parcels") : Identified::No;
}

}  // namespace

TEST(Formats, EachIsToldByItsOwnIdentify) {
  using I = Identified;
  const struct {
    const char* format;
    std::string start;
    Identified said;
  } cases[] = {
      {"geojson", "{\"type\"", I::Yes},
      {"geojson", "\xEF\xBB\xBF  \n[", I::Yes},
      {"geojson", "\x1E{", I::Yes},
      {"geojson", "   \n\t", I::More},
      {"geojson", "\xEF\xBB", I::More},
      {"geojson", "", I::More},
      {"geojson", "  0 0", I::No},
      {"wkt", "id,wkt\n1,POLYGON ((0 0,1 0,1 1,0 0))", I::Yes},
      {"wkt", "POLYGON ((0 0,1 0,1 1,0 0))\n", I::Yes},
      {"wkt", "0 0\n1 0", I::No},
      {"shapefile", std::string("\0\0\x27\x0A\0\0", 6), I::Yes},
      {"shapefile", std::string("\0\0\x27", 3), I::More},
      {"shapefile", std::string("\0\0\x27\x0B", 4), I::No},
      {"shapefile", "", I::More},
      {"gpkg", std::string("SQLite format 3\0\x10\0", 18), I::Yes},
      {"gpkg", "SQLite for", I::More},
      {"gpkg", "SQLite text\n", I::No},
      {"gpkg", std::string("SQLite format 3\x01", 16), I::No},
  };
  for (const auto& c : cases) EXPECT_EQ(identify(c.format, c.start), c.said) << c.format << " " << c.start;
}

// A format either reads whole files, told by identify, or is opened on
// lines, told by claims; one format of lines claims every file the others
// do not.
TEST(Formats, OneOpenEachAndOneFormatOfEveryFile) {
  size_t claim_all = 0;
  for (const Format& format : formats) {
    EXPECT_NE(format.open == nullptr, format.open_lines == nullptr) << format.name;
    EXPECT_EQ(format.identify != nullptr, format.open != nullptr) << format.name;
    EXPECT_EQ(format.identify_size == 0, format.open_lines != nullptr) << format.name;
    if (format.claims) {
      EXPECT_NE(format.open_lines, nullptr) << format.name;
    }
    if (format.open_lines && !format.claims) ++claim_all;
    EXPECT_EQ(format_named(format.name), &format);
    EXPECT_NE(formats_help().find("  " + std::string(format.name) + " "), std::string::npos);
  }
  EXPECT_EQ(claim_all, 1u);
  EXPECT_EQ(format_named("kml"), nullptr);
  EXPECT_EQ(format_names().rfind("points, wkt, geojson", 0), 0u) << format_names();
}
