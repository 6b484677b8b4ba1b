// Fuzzes the WKT reader: any bytes, with options drawn from the first bytes
// (file_run.h), through a FileReader forced to read WKT, and the same bytes
// as one geometry through wkt_area.
//
// The points are counted here from the text alone: in a geometry that
// parses, every pair of parentheses holding no others is a ring, and its
// commas count its tuples less one, which is its turning points once the
// closing point is dropped. A geometry of no hole (no pair holding two rings)
// never has a negative area, nor minus zero.
//
// Beyond what every file keeps: every significant line but the header is a
// feature of its own, in order; its fault lies in its line; its points are
// at most the line's commas plus one, and without a fault they are those of
// a parenthesised group of the line, or none for EMPTY. Through wkt_area the
// points are exactly the text's count (at most, in a collection); a second call, with the room of the
// first, gives the same. Told from the content, the kind is WKT or a point
// list and the file reads as it does forced to that kind, unless its first
// bytes are of a kind not read.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "file_run.h"
#include "wkt.h"
#include "wkt_area.h"

namespace {

// A geometry's faults, and a line's.
const std::vector<std::string> geometry_reasons = {
    "Invalid numeric input", "Floating point overflow", "Invalid floating point operation",
    "Not a polygon",         "Ring not closed",         "Malformed WKT",
    "Too many points",       "No geometry",             "Ring of fewer than 4 positions"};
std::vector<std::string> line_reasons() {
  std::vector<std::string> reasons = geometry_reasons;
  reasons.insert(reasons.end(), {"Line too long", "Missing geometry field", "Latitude out of range"});
  return reasons;
}

// The parenthesised groups of a text: the turning points each would hold
// (the commas of the rings within it), whether any pair holds two rings, and
// the commas of the rings of the whole text. Unmatched parentheses are
// passed over.
struct Groups {
  std::vector<uint64_t> points;
  bool holes = false;
  uint64_t total = 0;
};

Groups scan(std::string_view text) {
  struct Pair {
    uint64_t commas = 0, pairs = 0, rings = 0, points = 0;
  };
  Groups groups;
  std::vector<Pair> open;
  for (char c : text) {
    if (c == '(') {
      open.emplace_back();
    } else if (c == ',' && !open.empty()) {
      ++open.back().commas;
    } else if (c == ')' && !open.empty()) {
      Pair pair = open.back();
      open.pop_back();
      bool ring = pair.pairs == 0;
      if (ring) pair.points = pair.commas;
      if (pair.rings >= 2) groups.holes = true;
      groups.points.push_back(pair.points);
      if (open.empty()) {
        groups.total += pair.points;
      } else {
        ++open.back().pairs;
        open.back().rings += ring;
        open.back().points += pair.points;
      }
    }
  }
  return groups;
}

uint64_t commas(std::string_view text) {
  uint64_t n = 0;
  for (char c : text) n += c == ',';
  return n;
}

bool holds(const std::vector<uint64_t>& values, uint64_t value) {
  for (uint64_t v : values)
    if (v == value) return true;
  return false;
}

// 1 when the first significant line must be a header, 0 when it must not,
// -1 when the file tells.
int header_rule(const ReadOptions& options) {
  if (options.header >= 0) return options.header;
  return options.id_field.name.empty() ? -1 : 1;
}

void check_feature(const Entry& entry, const Line& line, uint64_t number) {
  if (!entry.fault.empty()) require(entry.fault_line == number, "a feature's fault in its line");
  require(entry.points <= commas(line.text) + 1, "no more points than the line's commas and one");
  if (!entry.fault.empty()) return;
  Groups groups = scan(line.text);
  if (entry.points == 0) {
    require(contains_word(line.text, "EMPTY"), "a geometry of no points that is not EMPTY");
  } else {
    require(holds(groups.points, entry.points), "points no group of the line holds");
  }
  if (!groups.holes) require(!entry.negative, "a negative area without holes");
}

void check_wkt(const FuzzFile& file, const Run& run) {
  static const std::vector<std::string> reasons = line_reasons();
  check_common(file, run, reasons);
  if (!run.entries.empty() && run.entries[0].file_fault) return;
  std::vector<uint64_t> significant;  // line numbers
  for (size_t i = 0; i < run.lines.size(); ++i)
    if (run.lines[i].significant) significant.push_back(i + 1);
  size_t features = run.entries.size();
  int header = header_rule(file.options);
  require(features == significant.size() || features + 1 == significant.size(),
          "a feature for each significant line, less a header");
  if (header >= 0 && !significant.empty())
    require(features + header == significant.size(), "the header as forced");
  size_t first = significant.size() - features;
  for (size_t i = 0; i < features; ++i) {
    uint64_t number = significant[first + i];
    check_feature(run.entries[i], run.lines[number - 1], number);
  }
}

bool same_area(const WktArea& a, const WktArea& b) {
  bool same_fault = a.fault && b.fault ? strcmp(a.fault, b.fault) == 0 : a.fault == b.fault;
  return same_fault && a.points == b.points &&
         memcmp(&a.square_metres, &b.square_metres, sizeof(double)) == 0;
}

// The bytes as one geometry.
void check_geometry(const FuzzFile& file) {
  uint64_t max_points = file.options.max_points;
  CoordinateRange range;
  WktArea area = wkt_area(file.text, max_points, range);
  if (area.fault) {
    bool known = false;
    for (const std::string& reason : geometry_reasons) known |= reason == area.fault;
    require(known, "a geometry's fault that is none of the reasons");
    require(area.points <= commas(file.text) + 1, "no more points than the commas and one");
  } else {
    Groups groups = scan(file.text);
    require(!std::isnan(area.square_metres), "without a fault, an area that is no NaN");
    // A collection's members that are no polygons are not counted.
    if (contains_word(file.text, "GEOMETRYCOLLECTION"))
      require(area.points <= groups.total, "points beyond the rings' tuples");
    else
      require(area.points == groups.total, "points: the rings' tuples less their closing points");
    require(area.points <= max_points, "without a fault, no more points than the limit");
    if (!groups.holes) require(!std::signbit(area.square_metres), "a negative area without holes");
    if (area.points > 0) require(range.any, "points outside the coordinate range");
  }
  CoordinateRange again_range;
  WktArea again = wkt_area(file.text, max_points, again_range);
  require(same_area(area, again), "the same geometry read again, a different result");
  require(again_range.any == range.any && again_range.within_degrees == range.within_degrees,
          "the same geometry read again, another coordinate range");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFile file = draw_file(data, size);
  Run wkt = read_file(file, format_named("wkt"));
  check_wkt(file, wkt);
  check_geometry(file);

  Run points = read_file(file, format_named("points"));
  Run told = read_file(file, nullptr);
  if (is_not_read(told)) {
    // told from its first bytes a kind not read (unread_kinds.h)
  } else if (names_a_geometry(file.text))
    require(same_entries(told, wkt) || same_entries(told, points),
            "a file told from its content read unlike either kind");
  else
    require(same_entries(told, points), "a file naming no geometry not read as a point list");
  return 0;
}
