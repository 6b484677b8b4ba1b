// formats.cpp - the table of the formats: each row a format's name, help
// and how it is told and opened (reader.h), in its own files. A build
// without a format leaves its row out; WebAssembly's has no Shapefile or
// GeoPackage, as its page must first learn to load them apart, within its
// first download's limit.
#include "formats.h"

#include "geojson.h"
#include "point_list.h"
#include "wkt.h"
#ifndef CONTOUR_AREA_NO_GIS_FILES
#include "geopackage.h"
#include "shapefile.h"
#endif

namespace {

const Format table[] = {
    point_list_format,
    wkt_format,
    geojson_format,
#ifndef CONTOUR_AREA_NO_GIS_FILES
    shapefile_format,
    geopackage_format,
#endif
};

}  // namespace

const std::span<const Format> formats(table);

const Format* format_named(std::string_view name) {
  for (const Format& format : formats)
    if (name == format.name) return &format;
  return nullptr;
}

std::string format_names() {
  std::string text;
  for (size_t i = 0; i < formats.size(); ++i)
    text.append(i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ").append(formats[i].name);
  return text;
}

std::string formats_help() {
  // "  NAME       HELP", its further lines under the first.
  std::string text;
  for (const Format& format : formats) {
    std::string_view name = format.name;
    text.append(2, ' ').append(name).append(11 - name.size(), ' ');
    for (const char* c = format.help; *c; ++c) {
      text += *c;
      if (*c == '\n') text.append(13, ' ');
    }
    text += '\n';
  }
  return text;
}
