// wkt.cpp - the WKT of a polygon or multipolygon, read ring by ring.
//
// Each ring's area is computed as soon as the ring is read, so memory grows
// with the largest ring, never with the feature. The geometry is written in
// any case and with any spacing; Z, M and ZM coordinates are read and only X
// and Y count.
#include "wkt.h"

#include <cmath>
#include <cstring>
#include <string>

#include "area.h"
#include "failure.h"
#include "store_double.h"

namespace {

struct Fault {
  const char* reason;
};

class Parser {
 public:
  Parser(std::string_view text, uint64_t max_points, CoordinateRange& range,
         std::vector<double>& xs, std::vector<double>& ys)
      : p_(text.data()), end_(text.data() + text.size()), max_points_(max_points), range_(range),
        xs_(xs), ys_(ys) {}

  void geometry() {
    std::string_view type = word();
    bool multi = same_word(type, "MULTIPOLYGON");
    if (!multi && !same_word(type, "POLYGON")) throw Fault{"Not a polygon"};
    std::string_view dimension = peek_word();
    if (same_word(dimension, "Z") || same_word(dimension, "M") || same_word(dimension, "ZM")) word();
    if (!empty()) {
      if (multi) {
        expect('(');
        do polygon();
        while (separator());
      } else {
        polygon();
      }
    }
    skip_blanks();
    if (p_ != end_) throw Fault{"Malformed WKT"};
  }

  double total() const { return total_; }
  uint64_t points() const { return points_; }

 private:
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
  static bool same_word(std::string_view w, const char* upper) {
    if (w.size() != strlen(upper)) return false;
    for (size_t i = 0; i < w.size(); ++i)
      if ((w[i] & ~0x20) != upper[i]) return false;
    return true;
  }
  bool empty() {
    if (!same_word(peek_word(), "EMPTY")) return false;
    word();
    return true;
  }
  void expect(char c) {
    skip_blanks();
    if (p_ == end_ || *p_ != c) throw Fault{"Malformed WKT"};
    ++p_;
  }
  // After an item of a list: true for a comma, false for the closing
  // parenthesis.
  bool separator() {
    skip_blanks();
    if (p_ < end_ && *p_ == ',') return ++p_, true;
    if (p_ < end_ && *p_ == ')') return ++p_, false;
    throw Fault{"Malformed WKT"};
  }

  void polygon() {
    if (empty()) return;
    expect('(');
    bool outer = true;
    do {
      ring(outer);
      outer = false;
    } while (separator());
  }

  void ring(bool outer) {
    expect('(');
    xs_.clear();
    ys_.clear();
    do point();
    while (separator());
    size_t count = xs_.size();
    if (count < 2 || xs_[0] != xs_[count - 1] || ys_[0] != ys_[count - 1])
      throw Fault{"Ring not closed"};
    --points_;  // the closing point is no turning point
    if (points_ > max_points_) throw Fault{"Too many points"};
    double area = std::fabs(contour_area<store_double_inline>(xs_.data(), ys_.data(), count - 1));
    total_ = store_double(outer ? Extended(total_) + Extended(area)
                                : Extended(total_) - Extended(area));
  }

  // X and Y, and the Z and M that may follow them.
  void point() {
    ++points_;
    double x = number(), y = number();
    for (int more = 0; more < 2; ++more) {
      skip_blanks();
      if (p_ == end_ || *p_ == ',' || *p_ == ')') break;
      number();
    }
    // One more than the limit may be the ring's closing point.
    if (xs_.size() > max_points_ + 1) throw Fault{"Too many points"};
    range_.add(x, y);
    xs_.push_back(x);
    ys_.push_back(y);
  }

  double number() {
    skip_blanks();
    const char* start = p_;
    while (p_ < end_ && !is_blank(*p_) && *p_ != ',' && *p_ != '(' && *p_ != ')' && *p_ != '\r' &&
           *p_ != '\n')
      ++p_;
    if (p_ == start) throw Fault{"Malformed WKT"};
    Coordinate c = read_coordinate({start, static_cast<size_t>(p_ - start)}, false);
    if (c.fault) throw Fault{c.fault};
    return c.value;
  }

  const char* p_;
  const char* end_;
  uint64_t max_points_;
  CoordinateRange& range_;
  std::vector<double>& xs_;
  std::vector<double>& ys_;
  double total_ = 0.0;
  uint64_t points_ = 0;
};

char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The word of letters at the start of text, in capitals, and the text after it.
std::string leading_word(std::string_view& text) {
  text = trim_blanks(text);
  std::string word;
  while (!text.empty() && upper_case(text.front()) >= 'A' && upper_case(text.front()) <= 'Z') {
    word += upper_case(text.front());
    text.remove_prefix(1);
  }
  return word;
}

// A WKT geometry: its type, Z, M or ZM if any, then "(" or EMPTY. Other
// types than polygons count, so that a feature that is not a polygon is not
// taken for a header; a name such as polygon_id does not.
bool is_geometry(std::string_view field) {
  static const char* const types[] = {
      "POLYGON",         "MULTIPOLYGON",
      "POINT",           "LINESTRING",         "MULTIPOINT",    "MULTILINESTRING",
      "GEOMETRYCOLLECTION", "CIRCULARSTRING",  "COMPOUNDCURVE", "CURVEPOLYGON",
      "MULTICURVE",      "MULTISURFACE",       "TRIANGLE",      "TIN",
      "POLYHEDRALSURFACE",
  };
  std::string type = leading_word(field);
  bool known = false;
  for (const char* t : types) known |= type == t;
  if (!known) return false;
  std::string next = leading_word(field);
  if (next == "Z" || next == "M" || next == "ZM") next = leading_word(field);
  return next == "EMPTY" || (next.empty() && !field.empty() && field.front() == '(');
}

}  // namespace

WktArea wkt_area(std::string_view geometry, uint64_t max_points, CoordinateRange& range,
                 std::vector<double>& xs, std::vector<double>& ys) {
  Parser parser(geometry, max_points, range, xs, ys);
  WktArea result;
  try {
    parser.geometry();
    result.square_metres = parser.total();
  } catch (const Fault& fault) {
    result.fault = fault.reason;
  } catch (const EOverflow&) {
    result.fault = "Floating point overflow";
  } catch (const EInvalidOp&) {
    result.fault = "Invalid floating point operation";
  }
  result.points = parser.points();
  return result;
}

long geometry_field(const std::vector<std::string_view>& fields) {
  for (size_t i = 0; i < fields.size(); ++i)
    if (is_geometry(fields[i])) return static_cast<long>(i);
  return -1;
}

WktReader::WktReader(const ReadOptions& options, Sink& sink, CoordinateRange& range)
    : options_(options), sink_(sink), range_(range) {}

bool WktReader::set_up(std::string_view first, std::string_view second) {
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
    if (geometry_ < 0) geometry_ = static_cast<long>(next.empty() ? 0 : next.size() - 1);
  }
  if (options_.header >= 0) header = options_.header == 1;
  std::vector<std::string_view> header_fields(names.begin(), names.end());
  if (options_.has_id_field()) {
    if (!options_.id_field.name.empty() && !header) {
      broken_ = true;
      sink_.file_fault("fields are named but there is no header line");
      return header;
    }
    id_ = field_index(options_.id_field, header_fields);
    if (id_ < 0) {
      broken_ = true;
      std::string message = "no field named '" + options_.id_field.name + "' in the header";
      sink_.file_fault(message.c_str());
    }
  } else {
    size_t count = header ? header_fields.size() : fields_.size();
    id_ = geometry_ == 0 ? (count > 1 ? 1 : -1) : 0;
  }
  return header;
}

void WktReader::line(std::string_view text, uint64_t number, bool too_long) {
  if (broken_ || (is_blank_line(text) && !too_long)) return;
  ++ordinal_;
  Contour contour{false, {}, ordinal_, 0, Extended(), nullptr, number};
  if (too_long) {
    contour.fault = "Line too long";
    return sink_.contour(contour);
  }
  split_fields(text, separator_, fields_, scratch_);
  if (id_ >= 0 && static_cast<size_t>(id_) < fields_.size()) {
    contour.has_id = true;
    contour.id = fields_[id_];
  }
  if (static_cast<size_t>(geometry_) >= fields_.size()) {
    contour.fault = "Missing geometry field";
    return sink_.contour(contour);
  }
  WktArea area = wkt_area(fields_[geometry_], options_.max_points, range_, xs_, ys_);
  contour.points = area.points;
  contour.fault = area.fault;
  if (!area.fault) contour.hectares = hectares(area.square_metres);
  sink_.contour(contour);
}
