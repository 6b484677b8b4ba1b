// Fuzzes the point-list reader: any bytes, cut into lines, through a
// FileReader forced to read a point list, with options drawn from the first
// bytes (file_run.h). Beyond what every file keeps: every significant line
// but the header is a point of exactly one contour, so the contours' points
// add up to the significant lines, less the header; a contour has a point
// at least; every contour carries an id exactly when an id field is chosen.
// A file that nowhere names a WKT geometry type reads the same when its kind
// is told from its content, unless it is told a kind not read.
#include <cstdint>
#include <string>
#include <vector>

#include "file_run.h"

namespace {

const std::vector<std::string> reasons = {
    "Invalid numeric input", "Floating point overflow", "Invalid floating point operation",
    "Missing X field",       "Missing Y field",         "Missing id field",
    "Too many points",       "Line too long",           "Latitude out of range"};

// 1 when the first significant line must be a header, 0 when it must not,
// -1 when the file tells.
int header_rule(const ReadOptions& options) {
  if (options.header >= 0) return options.header;
  bool named = !options.x_field.name.empty() || !options.y_field.name.empty() ||
               !options.id_field.name.empty();
  return named ? 1 : -1;
}

void check_point_list(const FuzzFile& file, const Run& run) {
  check_common(file, run, reasons);
  if (!run.entries.empty() && run.entries[0].file_fault) return;
  uint64_t points = 0;
  for (const Entry& entry : run.entries) {
    require(entry.points >= 1, "a contour of no points");
    require(entry.has_id == file.options.has_id_field(), "an id exactly when an id field is chosen");
    if (entry.fault == "Missing id field") require(entry.has_id, "a missing id field never chosen");
    points += entry.points;
  }
  uint64_t lines = run.significant;
  int header = header_rule(file.options);
  bool all = points == lines, but_header = lines > 0 && points == lines - 1;
  if (lines == 0) require(points == 0, "points without a line");
  else if (header == 1) require(but_header, "points: every significant line but the header");
  else if (header == 0) require(all, "points: every significant line");
  else require(all || but_header, "points: every significant line, less a header");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFile file = draw_file(data, size);
  Run points = read_file(file, format_named("points"));
  check_point_list(file, points);
  Run told = read_file(file, nullptr);
  if (!names_a_geometry(file.text) && !is_not_read(told))
    require(same_entries(told, points),
            "a file naming no geometry read as a point list when its kind is told");
  return 0;
}
