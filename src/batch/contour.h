// contour.h - what the readers of a file hand on: one result per contour or
// feature, in input order, and what they say of the file as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extended.h"
#include "fields.h"

struct Contour {
  bool has_id;          // whether the id is a field's text, or the ordinal
  std::string_view id;
  uint64_t ordinal;     // from 1 within the file
  uint64_t points;      // turning points read, also when it failed
  Extended hectares;    // when there is no fault
  const char* fault;    // nullptr, or why there is no area
  uint64_t fault_line;  // the line the fault lies in, from 1
};

class Sink {
 public:
  virtual void contour(const Contour& contour) = 0;
  // The file cannot be read as the options say (a field name it does not
  // have): no contour of it follows.
  virtual void file_fault(const char* message) = 0;

 protected:
  ~Sink() = default;
};

enum class Kind { Detect, Points, Wkt };

struct ReadOptions {
  Kind kind = Kind::Detect;
  Separator separator = Separator::Blanks;
  bool separator_forced = false;
  FieldChoice x_field{"", 1};
  FieldChoice y_field{"", 2};
  FieldChoice id_field{};        // none: number 0 and no name
  int header = -1;               // -1: told from the content; 0: none; 1: one
  uint64_t max_points = 10000000;

  bool has_id_field() const { return id_field.number != 0 || !id_field.name.empty(); }
};

// The coordinates of a file, for the warning that they look like degrees:
// whether every X lies within +-180 and every Y within +-90.
struct CoordinateRange {
  bool any = false;
  bool within_degrees = true;

  void add(double x, double y) {
    any = true;
    if (!(x >= -180.0 && x <= 180.0 && y >= -90.0 && y <= 90.0)) within_degrees = false;
  }
  bool looks_like_degrees() const { return any && within_degrees; }
};
