// wkt.cpp - the WKT of a polygon, multipolygon or geometry collection, read
// ring by ring into the measure.
//
// The geometry is written in any case and with any spacing; Z, M and ZM
// coordinates are read and only X and Y count. A collection's members that
// are no polygons are skipped unread.
#include "wkt.h"

#include <cstring>
#include <string>

#include "ascii.h"

namespace {

struct Failed {
  Fault fault;
};

// Deeper collections than this are taken for malformed, not followed down.
constexpr int max_depth = 64;

// Whether the word of letters is that word in capitals, in any case.
bool same_word(std::string_view w, const char* upper) {
  if (w.size() != strlen(upper)) return false;
  for (size_t i = 0; i < w.size(); ++i)
    if ((w[i] & ~0x20) != upper[i]) return false;
  return true;
}

// The name of a type of WKT geometry, in any case.
bool is_geometry_type(std::string_view word) {
  static const char* const types[] = {
      "POLYGON",         "MULTIPOLYGON",
      "POINT",           "LINESTRING",         "MULTIPOINT",    "MULTILINESTRING",
      "GEOMETRYCOLLECTION", "CIRCULARSTRING",  "COMPOUNDCURVE", "CURVEPOLYGON",
      "MULTICURVE",      "MULTISURFACE",       "TRIANGLE",      "TIN",
      "POLYHEDRALSURFACE",
  };
  for (const char* type : types)
    if (same_word(word, type)) return true;
  return false;
}


// The word of letters at the start of text, in capitals, and the text after it.
std::string leading_word(std::string_view& text) {
  text = trim_blanks(text);
  std::string word;
  while (!text.empty() && ascii_upper(text.front()) >= 'A' && ascii_upper(text.front()) <= 'Z') {
    word += ascii_upper(text.front());
    text.remove_prefix(1);
  }
  return word;
}

// A WKT geometry: its type, Z, M or ZM if any, then "(" or EMPTY. Other
// types than polygons count, so that a feature that is not a polygon is not
// taken for a header; a name such as polygon_id does not.
bool is_geometry(std::string_view field) {
  if (!is_geometry_type(leading_word(field))) return false;
  std::string next = leading_word(field);
  if (next == "Z" || next == "M" || next == "ZM") next = leading_word(field);
  return next == "EMPTY" || (next.empty() && !field.empty() && field.front() == '(');
}

class Parser {
 public:
  Parser(std::string_view text, uint64_t max_points, Measure& measure)
      : p_(text.data()), end_(text.data() + text.size()), max_points_(max_points),
        measure_(measure) {}

  void read() {
    std::string_view type = geometry(0);
    skip_blanks();
    if (p_ != end_) throw Failed{Fault::MalformedWkt};
    if (same_word(type, "GEOMETRYCOLLECTION") && !polygons_) throw Failed{Fault::NotAPolygon};
  }

  uint64_t points() const { return points_; }

 private:
  // One geometry, its type's word returned: a polygon's or multipolygon's
  // rings are read; a collection's members in turn; any other type is no
  // polygon at the top and skipped within a collection.
  std::string_view geometry(int depth) {
    std::string_view type = word();
    bool multi = same_word(type, "MULTIPOLYGON"), polygon = same_word(type, "POLYGON");
    bool collection = same_word(type, "GEOMETRYCOLLECTION");
    if (!multi && !polygon && !collection) {
      if (depth == 0) throw Failed{Fault::NotAPolygon};
      if (!is_geometry_type(type)) throw Failed{Fault::MalformedWkt};
    }
    std::string_view dimension = peek_word();
    if (same_word(dimension, "Z") || same_word(dimension, "M") || same_word(dimension, "ZM")) word();
    polygons_ |= multi || polygon;
    if (empty()) return type;
    if (polygon) {
      this->polygon();
    } else if (multi) {
      expect('(');
      do this->polygon();
      while (separator());
    } else if (collection) {
      if (depth == max_depth) throw Failed{Fault::MalformedWkt};
      expect('(');
      do geometry(depth + 1);
      while (separator());
    } else {
      skip_group();
    }
    return type;
  }

  void skip_blanks() {
    while (p_ < end_ && (is_blank(*p_) || *p_ == '\r' || *p_ == '\n')) ++p_;
  }
  static bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  std::string_view peek_word() {
    skip_blanks();
    const char* q = p_;
    while (q < end_ && is_letter(*q)) ++q;
    return {p_, static_cast<size_t>(q - p_)};
  }
  std::string_view word() {
    std::string_view w = peek_word();
    p_ += w.size();
    return w;
  }
  bool empty() {
    if (!same_word(peek_word(), "EMPTY")) return false;
    word();
    return true;
  }
  void expect(char c) {
    skip_blanks();
    if (p_ == end_ || *p_ != c) throw Failed{Fault::MalformedWkt};
    ++p_;
  }
  // After an item of a list: true for a comma, false for the closing
  // parenthesis.
  bool separator() {
    skip_blanks();
    if (p_ < end_ && *p_ == ',') return ++p_, true;
    if (p_ < end_ && *p_ == ')') return ++p_, false;
    throw Failed{Fault::MalformedWkt};
  }
  // A parenthesised group, to its matching parenthesis, unread.
  void skip_group() {
    expect('(');
    for (size_t depth = 1; depth > 0; ++p_) {
      if (p_ == end_) throw Failed{Fault::MalformedWkt};
      if (*p_ == '(') ++depth;
      else if (*p_ == ')') --depth;
    }
  }

  void polygon() {
    if (empty()) return;
    expect('(');
    Role role = Role::Outer;
    do {
      ring(role);
      role = Role::Hole;
    } while (separator());
  }

  void ring(Role role) {
    expect('(');
    ring_points_ = 0;
    do point();
    while (separator());
    if (ring_points_ < 4) throw Failed{Fault::RingTooShort};
    if (first_x_ != last_x_ || first_y_ != last_y_) throw Failed{Fault::RingNotClosed};
    --points_;  // the closing point is no turning point
    if (points_ > max_points_) throw Failed{Fault::TooManyPoints};
    measure_.ring(role);
  }

  // X and Y, and the Z and M that may follow them. A point counts once all
  // its numbers are read: one at fault is not among the points read.
  void point() {
    double x = number(), y = number();
    for (int more = 0; more < 2; ++more) {
      skip_blanks();
      if (p_ == end_ || *p_ == ',' || *p_ == ')') break;
      number();
    }
    ++points_;
    // One more than the limit may be the ring's closing point.
    if (ring_points_ > max_points_ + 1) throw Failed{Fault::TooManyPoints};
    if (ring_points_++ == 0) {
      first_x_ = x;
      first_y_ = y;
    }
    last_x_ = x;
    last_y_ = y;
    measure_.point(x, y);
  }

  double number() {
    skip_blanks();
    const char* start = p_;
    while (p_ < end_ && !is_blank(*p_) && *p_ != ',' && *p_ != '(' && *p_ != ')' && *p_ != '\r' &&
           *p_ != '\n')
      ++p_;
    if (p_ == start) throw Failed{Fault::MalformedWkt};
    Coordinate c = read_coordinate({start, static_cast<size_t>(p_ - start)}, false);
    if (c.fault != Fault::None) throw Failed{c.fault};
    return c.value;
  }

  const char* p_;
  const char* end_;
  uint64_t max_points_;
  Measure& measure_;
  uint64_t points_ = 0;
  bool polygons_ = false;  // whether a polygon or multipolygon was met
  uint64_t ring_points_ = 0;
  double first_x_ = 0, first_y_ = 0, last_x_ = 0, last_y_ = 0;
};

}  // namespace

GeometryRead read_wkt(std::string_view geometry, uint64_t max_points, Measure& measure) {
  if (is_blank_line(geometry)) return {0, Fault::NoGeometry};
  Parser parser(geometry, max_points, measure);
  GeometryRead result;
  try {
    parser.read();
  } catch (const Failed& failed) {
    result.fault = failed.fault;
  }
  result.points = parser.points();
  return result;
}

int64_t geometry_field(const std::vector<std::string_view>& fields) {
  for (size_t i = 0; i < fields.size(); ++i)
    if (is_geometry(fields[i])) return static_cast<int64_t>(i);
  return -1;
}

bool is_wkt_file(std::string_view first, std::string_view second) {
  std::vector<std::string_view> fields;
  std::string scratch;
  Separator separator = detect_separator(first.empty() ? second : first);
  if (separator == Separator::Blanks) separator = Separator::Comma;  // one field
  split_fields(first, separator, fields, scratch);
  if (geometry_field(fields) >= 0) return true;
  if (second.empty()) return false;
  split_fields(second, separator, fields, scratch);
  return geometry_field(fields) >= 0;
}

std::unique_ptr<LineReader> make_wkt_reader(const ReadOptions& options, Sink& sink) {
  return std::make_unique<WktReader>(options, sink);
}

const Format wkt_format = {
    "wkt",
    "a CSV or TSV with a WKT POLYGON, MULTIPOLYGON or\n"
    "GEOMETRYCOLLECTION field: each line, its id with -i a field",
    0, nullptr, is_wkt_file, nullptr, make_wkt_reader,
};

WktReader::WktReader(const ReadOptions& options, Sink& sink) : options_(options), sink_(sink) {}

Layout WktReader::set_up(std::string_view first, std::string_view second) {
  // A line with no separator outside quotes and parentheses is one field.
  // A first line that was too long to keep (empty here) is a feature, and
  // the second tells the layout.
  std::string_view layout = first.empty() ? second : first;
  separator_ = options_.separator_forced ? options_.separator : detect_separator(layout);
  if (separator_ == Separator::Blanks) separator_ = Separator::Comma;
  split_fields(first, separator_, fields_, scratch_);
  geometry_ = geometry_field(fields_);
  bool header = geometry_ < 0 && !first.empty();
  std::vector<std::string> names(fields_.begin(), fields_.end());
  if (geometry_ < 0) {
    std::vector<std::string_view> next;
    std::string next_scratch;
    split_fields(second, separator_, next, next_scratch);
    geometry_ = geometry_field(next);
    if (geometry_ < 0) geometry_ = static_cast<int64_t>(next.empty() ? 0 : next.size() - 1);
  }
  if (options_.header >= 0) header = options_.header == 1;
  std::vector<std::string_view> header_fields(names.begin(), names.end());
  if (options_.has_id_field()) {
    if (!options_.id_field.name.empty() && !header) {
      broken_ = true;
      sink_.file_fault("fields are named but there is no header line");
      return {header};
    }
    id_ = field_index(options_.id_field, header_fields);
    if (id_ < 0) {
      broken_ = true;
      sink_.file_fault(not_chosen(options_.id_field, header_fields, 'i', "field", " in the header"));
    }
  } else {
    size_t count = header ? header_fields.size() : fields_.size();
    id_ = geometry_ == 0 ? (count > 1 ? 1 : -1) : 0;
  }
  return {header};
}

void WktReader::line(std::string_view text, uint64_t number, bool too_long) {
  if (broken_ || (is_blank_line(text) && !too_long)) return;
  if (too_long) {
    measure_->begin(false, {}, number);
    return measure_->end(0, Fault::LineTooLong, number);
  }
  split_fields(text, separator_, fields_, scratch_);
  bool has_id = id_ >= 0 && static_cast<size_t>(id_) < fields_.size();
  measure_->begin(has_id, has_id ? fields_[id_] : std::string_view(), number);
  if (static_cast<size_t>(geometry_) >= fields_.size())
    return measure_->end(0, Fault::MissingGeometryField, number);
  GeometryRead read = read_wkt(fields_[geometry_], options_.max_points, *measure_);
  measure_->end(read.points, read.fault, number);
}
