// point_list.cpp - reading a point list contour by contour.
//
// Every point line counts as given, a repeated first point included, and is
// handed to the measure in file order as one ring. A fault of one contour (a
// number not of the syntax, a missing field) is that contour's only: its
// line says why, and the next contour is read as if nothing had happened.
#include "point_list.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

const std::initializer_list<std::string_view> longitude = {"longitude", "lon", "lng", "long"};
const std::initializer_list<std::string_view> latitude = {"latitude", "lat"};

// Whether the field, blanks around it trimmed, is one of the names in any case.
bool is_named(std::string_view field, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (same_in_any_case(trim_blanks(field), name)) return true;
  return false;
}

int64_t index_named(const std::vector<std::string_view>& header,
                 std::initializer_list<std::string_view> names) {
  for (size_t i = 0; i < header.size(); ++i)
    if (is_named(header[i], names)) return static_cast<int64_t>(i);
  return -1;
}

bool are_longitude_and_latitude(std::string_view x, std::string_view y) {
  return is_named(x, longitude) && is_named(y, latitude);
}

std::string field_label(int64_t index, const std::vector<std::string_view>& header) {
  return std::to_string(index + 1) + " '" + std::string(trim_blanks(header[index])) + "'";
}

}  // namespace

NamedFields named_coordinate_fields(const std::vector<std::string_view>& header) {
  static const std::initializer_list<std::string_view> pairs[][2] = {
      {{"x"}, {"y"}},
      {{"easting", "east", "e"}, {"northing", "north", "n"}},
      {longitude, latitude},
  };
  for (const auto& pair : pairs) {
    int64_t x = index_named(header, pair[0]), y = index_named(header, pair[1]);
    if (x >= 0 && y >= 0) return {x, y};
  }
  return {};
}

std::unique_ptr<LineReader> make_point_list_reader(const ReadOptions& options, Sink& sink) {
  return std::make_unique<PointListReader>(options, sink);
}

const Format point_list_format = {
    "points",
    "a point list: a point a line, X and Y, contours separated by\n"
    "blank lines, and with -i where the id field's value changes",
    0, nullptr, nullptr, nullptr, make_point_list_reader,
};

PointListReader::PointListReader(const ReadOptions& options, Sink& sink)
    : options_(options), sink_(sink) {}

// The separator, whether the first line is a header, which fields hold X, Y
// and the id, and whether the header names them longitude and latitude.
Layout PointListReader::set_up(std::string_view first, std::string_view) {
  separator_ = options_.separator_forced ? options_.separator : detect_separator(first);
  split_fields(first, separator_, fields_, scratch_);
  bool named = !options_.x_field.name.empty() || !options_.y_field.name.empty() ||
               !options_.id_field.name.empty();
  bool header = options_.header >= 0 ? options_.header == 1 : named || is_header();
  if (named && !header) {
    broken_ = true;
    sink_.file_fault("fields are named but there is no header line");
    return {};
  }
  Layout layout{header, false};
  broken_ = !choose_fields(header, layout.degrees);
  return layout;
}

// A header's X field is no number and holds a letter: the first field, or
// -x's when it gives a number.
bool PointListReader::is_header() const {
  size_t x = options_.x_field.number > 0 ? options_.x_field.number - 1 : 0;
  if (x >= fields_.size()) return false;
  Fault fault = read_coordinate(fields_[x], separator_ != Separator::Comma).fault;
  return fault == Fault::InvalidNumericInput && has_letter(fields_[x]);
}

// The fields of X, Y and the id, the first line's fields cut out: as the
// options say, else the pair a header names, else fields 1 and 2.
bool PointListReader::choose_fields(bool header, bool& degrees) {
  // A number past a line's last field is that line's fault, not the file's.
  struct {
    const FieldChoice& choice;
    char option;
    int64_t& index;
  } choices[] = {
      {options_.x_field, 'x', x_}, {options_.y_field, 'y', y_}, {options_.id_field, 'i', id_}};
  for (auto& [choice, option, index] : choices) {
    if (!choice.given()) continue;
    index = field_index(choice, fields_);
    if (index < 0) {
      sink_.file_fault(not_chosen(choice, fields_, option, "field", " in the header"));
      return false;
    }
  }
  if (header && !options_.x_field.given() && !options_.y_field.given()) {
    NamedFields named = named_coordinate_fields(fields_);
    // Said when they are not the fields taken without a header.
    if (named.x >= 0 && (named.x != 0 || named.y != 1)) {
      x_ = named.x;
      y_ = named.y;
      sink_.note("note: X from field " + field_label(x_, fields_) + ", Y from field " +
                 field_label(y_, fields_));
    }
  }
  degrees = header && static_cast<size_t>(std::max(x_, y_)) < fields_.size() &&
            are_longitude_and_latitude(fields_[x_], fields_[y_]);
  if (x_ == y_)
    sink_.note("warning: X and Y are both field " + std::to_string(x_ + 1) +
               ": every area is zero");
  needed_ = static_cast<size_t>(std::max({x_, y_, id_})) + 1;
  return true;
}

void PointListReader::line(std::string_view text, uint64_t number, bool too_long) {
  if (broken_) return;
  if (is_blank_line(text) && !too_long) {
    if (open_) end_contour();
    return;
  }
  point(text, number, too_long);
}

#ifndef CONTOUR_AREA_NO_THREADS
// After a blank line; or where the id changes.
bool PointListReader::ends_contour(std::string_view text, bool too_long) {
  return broken_ || (is_blank_line(text) && !too_long);
}

bool PointListReader::begins_contour(std::string_view previous, bool previous_too_long,
                                     std::string_view text, bool too_long) {
  if (ends_contour(previous, previous_too_long)) return true;
  std::string id(id_field(previous_too_long ? std::string_view() : previous));
  return id_field(too_long ? std::string_view() : text) != id;
}

// The id field of a line, as point reads it ("" without one).
std::string_view PointListReader::id_field(std::string_view text) {
  split_fields(text, separator_, fields_, scratch_, needed_);
  return static_cast<size_t>(id_) < fields_.size() ? fields_[id_] : "";
}
#endif

void PointListReader::finish() {
  if (open_ && !broken_) end_contour();
}

void PointListReader::point(std::string_view text, uint64_t number, bool too_long) {
  if (too_long) text = {};
  split_fields(text, separator_, fields_, scratch_, needed_);
  if (id_ >= 0) {
    std::string_view id = static_cast<size_t>(id_) < fields_.size() ? fields_[id_] : "";
    if (open_ && id != id_text_) end_contour();
    if (!open_) id_text_.assign(id);
  }
  if (!open_) {
    open_ = true;
    points_ = 0;
    fault_ = Fault::None;
    measure_->begin(id_ >= 0, id_text_, number);
  }
  ++points_;
  if (fault_ != Fault::None) return;
  Fault fault = Fault::None;
  Coordinate x{}, y{};
  bool decimal_comma = separator_ != Separator::Comma;
  if (too_long) fault = Fault::LineTooLong;
  else if (id_ >= 0 && static_cast<size_t>(id_) >= fields_.size()) fault = Fault::MissingIdField;
  else if (static_cast<size_t>(x_) >= fields_.size()) fault = Fault::MissingXField;
  else if (static_cast<size_t>(y_) >= fields_.size()) fault = Fault::MissingYField;
  else if ((x = read_coordinate(fields_[x_], decimal_comma)).fault != Fault::None) fault = x.fault;
  else if ((y = read_coordinate(fields_[y_], decimal_comma)).fault != Fault::None) fault = y.fault;
  else if (points_ > options_.max_points) fault = Fault::TooManyPoints;
  if (fault != Fault::None) {
    fault_ = fault;
    fault_line_ = number;
    return;
  }
  measure_->point(x.value, y.value);
}

void PointListReader::end_contour() {
  open_ = false;
  if (fault_ == Fault::None) measure_->ring(Role::Contour);
  measure_->end(points_, fault_, fault_line_);
}
