// file_reader.cpp - telling the kind of a file and handing it to the reader
// of its kind, whole or line by line.
//
// The kinds are tried in the order of their table: a file is a Shapefile's
// .shp or a GeoPackage (SQLite) when its first bytes are theirs; GeoJSON
// when its first byte that is no blank is "{", "[" or RS; WKT when a field of its
// first line, or of its second after a header, holds a geometry; otherwise
// it is a point list. For the kinds of lines, the first two lines that are
// neither blank nor comments are kept until then, so that a piece cut from
// the middle of a file reads as well as the whole file.
#include "file_reader.h"

#include "geojson.h"
#include "point_list.h"
#include "wkt.h"
#ifndef CONTOUR_AREA_NO_GIS_FILES
#include "geopackage.h"
#include "shapefile.h"
#endif

namespace {

// A build without SQLite (WebAssembly, for now) reads no
// Shapefile or GeoPackage.
const ReaderKind kinds[] = {
#ifndef CONTOUR_AREA_NO_GIS_FILES
    {"shapefile", nullptr, nullptr, is_shp_start, nullptr, read_shapefile},
    {"gpkg", nullptr, nullptr, is_sqlite_start, nullptr, read_geopackage},
#endif
    {"geojson", nullptr, nullptr, is_json_start, read_geojson, nullptr},
    {"wkt", is_wkt_file, make_wkt_reader, nullptr, nullptr, nullptr},
    {"points", nullptr, make_point_list_reader, nullptr, nullptr, nullptr},
};

}  // namespace

const std::span<const ReaderKind> reader_kinds(kinds);

const ReaderKind* reader_kind_named(std::string_view name) {
  for (const ReaderKind& kind : reader_kinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

namespace {

bool is_comment(std::string_view text) {
  std::string_view trimmed = trim_blanks(text);
  return !trimmed.empty() && trimmed.front() == '#';
}

}  // namespace

FileReader::FileReader(const ReadOptions& options, ChooseMeasure choose, Sink& sink)
    : options_(options), choose_(std::move(choose)), sink_(sink) {}

SysCode FileReader::read(Input& input, size_t line_limit, const char* path) {
  // The kinds read whole are told from the first byte that is no blank:
  // reads until there is one, or 256 KiB of blanks, or the end; and the
  // binary kinds from their first 16 bytes, when the first is theirs.
  SysCode code = input.more();
  for (size_t blanks = 0; code == 0 && !options_.kind && !input.at_end() && blanks < 256 * 1024;
       code = input.more()) {
    std::string_view start = input.pending();
    size_t first = start.find_first_not_of(" \t\r\n\xEF\xBB\xBF", blanks);
#ifndef CONTOUR_AREA_NO_GIS_FILES
    if (first == 0 && (start[0] == '\0' || start[0] == 'S') && start.size() < 16) continue;
#endif
    if (first != std::string_view::npos) break;
    blanks = start.size();
  }
  if (code != 0) return code;
  const ReaderKind* kind = options_.kind;
  for (const ReaderKind& k : reader_kinds)
    if (!kind && k.claims_start && k.claims_start(input.pending())) kind = &k;
  if (kind && kind->read_file) return kind->read_file(path, input, options_, choose_, sink_);
  if (kind && kind->read) return kind->read(input, options_, choose_(Layout{false, true}), sink_);
  code = read_lines(input, *this, line_limit);
  if (code == 0) finish();
  return code;
}

void FileReader::line(std::string_view text, bool too_long) {
  ++number_;
  if (number_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (is_comment(text) && !too_long) return;
  if (reader_) return reader_->line(text, number_, too_long);
  bool blank = is_blank_line(text) && !too_long;
  // Blank lines before the first line, or after another, change nothing:
  // they are not kept, so that no run of them makes memory grow.
  if (blank && (pending_.empty() || pending_.back().blank)) return;
  if (!blank) significant_.push_back(pending_.size());
  pending_.push_back({std::string(too_long ? std::string_view() : text), number_, too_long, blank});
  if (significant_.size() == 2) decide();
}

void FileReader::finish() {
  if (!reader_) decide();
  reader_->finish();
}

void FileReader::decide() {
  std::string_view first, second;
  if (significant_.size() > 0) first = pending_[significant_[0]].text;
  if (significant_.size() > 1) second = pending_[significant_[1]].text;

  const ReaderKind* kind = options_.kind;
  for (const ReaderKind& k : reader_kinds)
    if (!kind && k.make && (!k.claims || k.claims(first, second))) kind = &k;
  reader_ = kind->make(options_, sink_);
  // A file of nothing but blank lines and comments has no layout to tell.
  Layout layout;
  if (!significant_.empty()) layout = reader_->set_up(first, second);
  reader_->measure_with(choose_(layout));
  size_t header = layout.header ? significant_[0] : pending_.size();
  std::vector<Pending> lines = std::move(pending_);
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != header) reader_->line(lines[i].text, lines[i].number, lines[i].too_long);
}
