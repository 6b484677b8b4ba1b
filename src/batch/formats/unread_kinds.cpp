// unread_kinds.cpp - the kinds of file not read, each told from its first
// bytes, and what the fault says of each: the ogr2ogr command that converts
// it, where GDAL reads it, or the file to name instead.
//
// The content decides; the name only tells a .shx from a .shp (they share
// their header) and which of a Shapefile's files a sidecar is. The kinds
// that have bytes of their own (an archive's, a binary format's) are tried
// first, then the kinds of text, then any other binary data (a NUL byte
// where text would have none).
#include "unread_kinds.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "byte_order.h"
#include "fields.h"
#include "platform.h"
#include "shapefile.h"

namespace {

constexpr std::string_view blanks = " \t\r\n";

uint8_t byte_at(std::string_view start, size_t i) { return static_cast<uint8_t>(start[i]); }

// Whether the name ends with the extension (".shx"), in any case.
bool has_extension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() &&
         same_in_any_case(name.substr(name.size() - extension.size()), extension);
}

// The name without its extension, or without the one given.
std::string_view stem(std::string_view name, std::string_view extension = "") {
  if (!extension.empty() && has_extension(name, extension))
    return name.substr(0, name.size() - extension.size());
  size_t slash = name.find_last_of("/\\");
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
      dot == (slash == std::string_view::npos ? 0 : slash + 1))
    return name;
  return name.substr(0, dot);
}

// The text without a byte-order mark and the blanks that lead it.
std::string_view text_start(std::string_view start) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  size_t first = start.find_first_not_of(blanks);
  return first == std::string_view::npos ? std::string_view() : start.substr(first);
}

// The root element's name, as it stands (with any prefix), when the text is
// XML: after the declaration, comments and a document type; "" for none.
std::string_view xml_root(std::string_view start, bool* is_xml) {
  std::string_view text = text_start(start);
  *is_xml = !text.empty() && text[0] == '<';
  while (*is_xml && !text.empty() && text[0] == '<') {
    std::string_view end = text.substr(0, 4) == "<!--" ? "-->" : text.substr(0, 2) == "<?" ? "?>"
                           : text.substr(0, 2) == "<!" ? ">" : "";
    if (end.empty()) {
      size_t name_end = text.find_first_of(" \t\r\n/>", 1);
      if (name_end == std::string_view::npos) return {};
      return text.substr(1, name_end - 1);
    }
    size_t at = text.find(end);
    if (at == std::string_view::npos) return {};
    text = text_start(text.substr(at + end.size()));
  }
  return {};
}

std::string_view local_name(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool is_kml(std::string_view start, std::string_view) {
  bool xml;
  return same_in_any_case(local_name(xml_root(start, &xml)), "kml");
}

bool is_gml(std::string_view start, std::string_view) {
  bool xml;
  std::string_view root = xml_root(start, &xml);
  if (!xml) return false;
  std::string_view prefix = root.substr(0, root.size() - local_name(root).size());
  return local_name(root) == "FeatureCollection" || prefix == "gml:" || prefix == "wfs:" ||
         prefix == "ogr:" || start.find("www.opengis.net/gml") != std::string_view::npos;
}

bool is_xml(std::string_view start, std::string_view) {
  bool xml;
  xml_root(start, &xml);
  return xml;
}

bool is_shp_xml(std::string_view start, std::string_view name) {
  return has_extension(name, ".shp.xml") && is_xml(start, name);
}

bool is_zip(std::string_view start, std::string_view) {
  return start.substr(0, 4) == "PK\x03\x04" || start.substr(0, 4) == "PK\x05\x06";
}

// A zip whose first entry is [Content_Types].xml (Office Open XML), or one
// named as an Office file.
bool is_office(std::string_view start, std::string_view name) {
  if (start.substr(0, 4) != "PK\x03\x04") return false;
  for (std::string_view extension : {".xlsx", ".xlsm", ".docx", ".pptx", ".ods", ".odt"})
    if (has_extension(name, extension)) return true;
  if (start.size() < 30) return false;
  size_t length = load_uint(reinterpret_cast<const uint8_t*>(start.data()) + 26, 2, true);
  return start.substr(30, length) == "[Content_Types].xml";
}

bool is_gzip(std::string_view start, std::string_view) { return start.substr(0, 2) == "\x1F\x8B"; }

bool is_flatgeobuf(std::string_view start, std::string_view) {
  return start.size() >= 8 && start.substr(0, 7) == std::string_view("fgb\x03" "fgb", 7);
}

// "PAR1", then what no text has there (a page header's first byte, 0x15),
// or a name that says Parquet.
bool is_parquet(std::string_view start, std::string_view name) {
  if (start.substr(0, 4) != "PAR1") return false;
  if (has_extension(name, ".parquet")) return true;
  return start.size() > 4 && byte_at(start, 4) < 0x20 &&
         std::string_view("\t\r\n").find(start[4]) == std::string_view::npos;
}

// A byte-order mark of UTF-16, or ASCII with a NUL before or after each
// character.
bool is_utf16(std::string_view start, std::string_view) {
  if (start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF") return true;
  size_t size = (start.size() < 256 ? start.size() : 256) & ~size_t(1);
  if (size < 4) return false;
  bool little = true, big = true;
  for (size_t i = 0; i < size; i += 2) {
    uint8_t even = byte_at(start, i), odd = byte_at(start, i + 1);
    little = little && odd == 0 && even != 0 && even < 0x80;
    big = big && even == 0 && odd != 0 && odd < 0x80;
  }
  return little || big;
}

// A dBASE header: its version byte, a date of the last change, and lengths
// of the header and record a table can have.
bool is_dbf(std::string_view start, std::string_view) {
  if (start.size() < 32) return false;
  uint8_t version = byte_at(start, 0);
  if (version != 0x03 && version != 0x83 && version != 0x8B && version != 0xF5 && version != 0x30)
    return false;
  uint8_t month = byte_at(start, 2), day = byte_at(start, 3);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(start.data());
  size_t header = load_uint(bytes + 8, 2, true), record = load_uint(bytes + 10, 2, true);
  // Its last two bytes are reserved, 0: no text has them.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && header >= 33 && record >= 1 &&
         byte_at(start, 30) == 0 && byte_at(start, 31) == 0;
}

bool is_shx(std::string_view start, std::string_view name) {
  return has_extension(name, ".shx") && is_shp_start(start);  // a .shp's header
}

// Text that begins as a CRS in WKT does (a .prj).
bool is_prj(std::string_view start, std::string_view) {
  std::string_view text = text_start(start);
  for (std::string_view keyword : {"PROJCS", "GEOGCS", "GEOCCS", "COMPD_CS", "VERT_CS", "LOCAL_CS",
                                   "PROJCRS", "GEOGCRS", "GEODCRS", "COMPOUNDCRS", "BOUNDCRS",
                                   "VERTCRS", "ENGCRS"}) {
    if (!same_in_any_case(text.substr(0, keyword.size()), keyword)) continue;
    std::string_view rest = text.substr(keyword.size());
    size_t next = rest.find_first_not_of(blanks);
    if (next != std::string_view::npos && (rest[next] == '[' || rest[next] == '(')) return true;
  }
  return false;
}

// "0" on a line, then "SECTION": how a DXF begins.
bool is_dxf(std::string_view start, std::string_view) {
  std::string_view text = text_start(start);
  if (text.empty() || text[0] != '0') return false;
  text.remove_prefix(1);
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r"), text.size()));
  if (text.empty() || text[0] != '\n') return false;
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  return text.substr(0, 7) == "SECTION";
}

bool is_binary(std::string_view start, std::string_view) {
  return start.find('\0') != std::string_view::npos;
}

// Each kind's advice: a text as it is; the ogr2ogr command that converts
// the file (text names the kind); the .shp to name (text says what the file
// is, role what it is for); or gunzip's.
using Advice = UnreadKind::Advice;
const UnreadKind kinds[] = {
    {"shx", is_shx, true, ".shx", Advice::Shapefile, "a .shx", "is read with its .shp"},
    {"office", is_office, false, ".xlsx .xlsm .docx .pptx .ods .odt", Advice::Text,
     "an Office document is not read: save its sheet as CSV, with a WKT geometry field or X "
     "and Y fields, and name that"},
    {"zip", is_zip, false, ".zip .kmz", Advice::Text,
     "a ZIP archive is not read: unzip it and name the file in it (a Shapefile's .shp)"},
    {"gzip", is_gzip, false, ".gz", Advice::Gunzip, ""},
    {"flatgeobuf", is_flatgeobuf, false, ".fgb", Advice::Convert, "FlatGeobuf"},
    {"parquet", is_parquet, false, ".parquet", Advice::Convert, "GeoParquet"},
    {"utf-16", is_utf16, false, "", Advice::Text,
     "UTF-16 text is not read: save it as UTF-8 ('iconv -f UTF-16 -t UTF-8', or CSV UTF-8 in a "
     "spreadsheet)"},
    {"dbf", is_dbf, false, ".dbf", Advice::Shapefile, "a dBASE table", "is read with its .shp"},
    {"shp.xml", is_shp_xml, false, ".shp.xml", Advice::Shapefile,
     "XML", "holds its metadata, not its shapes"},
    {"kml", is_kml, false, ".kml", Advice::Convert, "KML"},
    {"gml", is_gml, false, ".gml", Advice::Convert, "GML"},
    {"xml", is_xml, false, ".xml", Advice::Convert, "XML"},
    {"dxf", is_dxf, false, ".dxf", Advice::Convert, "DXF"},
    {"prj", is_prj, false, ".prj", Advice::Shapefile, "a CRS in WKT", "is read with its .shp"},
    {"binary", is_binary, false, "", Advice::Text,
     "binary data is not read: a NUL byte in its first KiB, and no kind of file read here"},
};

}  // namespace

std::string unread_message(const UnreadKind& kind, std::string_view name) {
  std::string text;
  auto add = [&text](std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text += part;
  };
  std::string_view advice = kind.advice_text;
  switch (kind.advice) {
    case UnreadKind::Advice::Text:
      add({advice});
      break;
    case UnreadKind::Advice::Convert: {
      // "KML is not read: convert it with 'ogr2ogr -f GPKG parcels.gpkg parcels.kml'"
      add({advice, " is not read: convert it "});
      if (name.empty()) {
        add({"to a GeoPackage with ogr2ogr"});
      } else {
        std::string_view base = stem(name);
        bool same = name.substr(base.size()) == ".gpkg";  // it cannot be its own output
        add({"with 'ogr2ogr -f GPKG ", base, same ? "-converted.gpkg " : ".gpkg ", name, "'"});
      }
      if (kind.name == std::string_view("xml")) add({", if GDAL reads its kind"});
      break;
    }
    case UnreadKind::Advice::Shapefile: {
      // Named with its extension (its kind's only one), the .shp of the
      // same name; else the .shp beside it.
      std::string_view extension = kind.extensions, role = kind.role;
      if (has_extension(name, extension))
        add({"a Shapefile's ", extension, " ", role, ": name '", stem(name, extension), ".shp'"});
      else
        add({advice, " is not read: a Shapefile's ", extension, " ", role, ": name the .shp"});
      break;
    }
    case UnreadKind::Advice::Gunzip:
      add({"gzip-compressed data is not read: decompress it first"});
      if (name.empty()) add({" (gunzip -c)"});
      else add({": 'gunzip -c ", name, " | contour-areas'"});
      break;
  }
  return text;
}

size_t unread_start(std::string_view start, bool* complete) {
  size_t first = start.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first == std::string_view::npos) {
    *complete = start.size() >= 256 * 1024;  // as many blanks as are looked past
    return start.size();
  }
  size_t end = first + 1024;
  size_t lf = start.find('\n', first);
  if (lf != std::string_view::npos) lf = start.find('\n', lf + 1);
  if (lf != std::string_view::npos && lf < end) end = lf + 1;
  for (size_t i = 0; i < end && i < start.size(); ++i) {
    uint8_t c = byte_at(start, i);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      *complete = start.size() >= 1024;
      return std::min<size_t>(1024, start.size());
    }
  }
  *complete = start.size() >= end;
  return std::min(end, start.size());
}

const UnreadKind* unread_kind_of(std::string_view start, std::string_view file_name, bool claimed) {
  for (const UnreadKind& kind : kinds)
    if ((!claimed || kind.over_read_kinds) && kind.identify(start, file_name)) return &kind;
  return nullptr;
}

const UnreadKind* unread_kind_named_by(std::string_view file_name) {
  for (const UnreadKind& kind : kinds) {
    std::string_view extensions = kind.extensions;
    while (!extensions.empty()) {
      size_t end = std::min(extensions.find(' '), extensions.size());
      if (has_extension(file_name, extensions.substr(0, end))) return &kind;
      extensions.remove_prefix(std::min(end + 1, extensions.size()));
    }
  }
  return nullptr;
}

std::string missing_file_hint(std::string_view file_name) {
  if (file_name.empty() || stem(file_name) != file_name || has_extension(file_name, "/")) return "";
  std::string shp(file_name);
  shp += ".shp";
  StdStream file;
  if (os_open_file(shp.c_str(), &file, /*only_regular=*/true) != 0) return "";
  os_close_file(file);
  return ": a Shapefile is named with its .shp: name '" + shp + "'";
}
