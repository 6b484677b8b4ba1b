// point_list.cpp - reading a point list contour by contour.
//
// Every point line counts as given, a repeated first point included, and the
// area is the calculator's own computation over the points in file order. A
// fault of one contour (a number not of the syntax, a missing field, a step
// beyond the double range) is that contour's only: its line says why, and
// the next contour is read as if nothing had happened.
#include "point_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "area.h"
#include "failure.h"

namespace {

const char* area_fault(const Exception& fault) {
  return strcmp(fault.class_name, "EOverflow") == 0 ? "Floating point overflow"
                                                     : "Invalid floating point operation";
}

}  // namespace

PointListReader::PointListReader(const ReadOptions& options, Sink& sink, CoordinateRange& range)
    : options_(options), sink_(sink), range_(range) {}

void PointListReader::line(std::string_view text, uint64_t number, bool too_long) {
  if (broken_) return;
  if (is_blank_line(text) && !too_long) {
    if (open_) end_contour();
    return;
  }
  if (!ready_ && set_up(text, number)) return;  // a header
  if (!broken_) point(text, number, too_long);
}

void PointListReader::finish() {
  if (open_ && !broken_) end_contour();
}

// The first line that is not blank: the separator, whether it is a header,
// and which fields hold X, Y and the id. Returns whether it was a header.
bool PointListReader::set_up(std::string_view first, uint64_t) {
  ready_ = true;
  separator_ = options_.separator_forced ? options_.separator : detect_separator(first);
  split_fields(first, separator_, fields_, scratch_);
  bool named = !options_.x_field.name.empty() || !options_.y_field.name.empty() ||
               !options_.id_field.name.empty();
  bool header;
  if (options_.header >= 0) {
    header = options_.header == 1;
  } else if (named) {
    header = true;
  } else {
    size_t x = options_.x_field.number - 1;
    const char* fault = x < fields_.size()
        ? read_coordinate(fields_[x], separator_ != Separator::Comma).fault : nullptr;
    header = fault && strcmp(fault, "Invalid numeric input") == 0 && has_letter(fields_[x]);
  }
  if (named && !header) {
    broken_ = true;
    sink_.file_fault("fields are named but there is no header line");
    return false;
  }
  for (const FieldChoice* choice : {&options_.x_field, &options_.y_field, &options_.id_field}) {
    if (!choice->name.empty() && field_index(*choice, fields_) < 0) {
      broken_ = true;
      std::string message = "no field named '" + choice->name + "' in the header";
      sink_.file_fault(message.c_str());
      return true;
    }
  }
  x_ = field_index(options_.x_field, fields_);
  y_ = field_index(options_.y_field, fields_);
  id_ = options_.has_id_field() ? field_index(options_.id_field, fields_) : -1;
  needed_ = static_cast<size_t>(std::max({x_, y_, id_})) + 1;
  return header;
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
    ++ordinal_;
    points_ = 0;
    first_line_ = number;
    fault_ = nullptr;
    xs_.clear();
    ys_.clear();
  }
  ++points_;
  if (fault_) return;
  if (too_long) return fail("Line too long", number);
  if (id_ >= 0 && static_cast<size_t>(id_) >= fields_.size()) return fail("Missing id field", number);
  if (static_cast<size_t>(x_) >= fields_.size()) return fail("Missing X field", number);
  if (static_cast<size_t>(y_) >= fields_.size()) return fail("Missing Y field", number);
  bool decimal_comma = separator_ != Separator::Comma;
  Coordinate x = read_coordinate(fields_[x_], decimal_comma);
  if (x.fault) return fail(x.fault, number);
  Coordinate y = read_coordinate(fields_[y_], decimal_comma);
  if (y.fault) return fail(y.fault, number);
  if (points_ > options_.max_points) return fail("Too many points", number);
  range_.add(x.value, y.value);
  xs_.push_back(x.value);
  ys_.push_back(y.value);
}

void PointListReader::fail(const char* fault, uint64_t number) {
  fault_ = fault;
  fault_line_ = number;
  xs_.clear();
  ys_.clear();
}

void PointListReader::end_contour() {
  open_ = false;
  Contour contour{id_ >= 0, id_text_, ordinal_, points_, Extended(), fault_, fault_line_};
  if (!fault_) {
    try {
      contour.hectares = hectares(contour_area<store_double_inline>(xs_.data(), ys_.data(), xs_.size()));
    } catch (const Exception& fault) {
      contour.fault = area_fault(fault);
      contour.fault_line = first_line_;
    }
  }
  sink_.contour(contour);
}
