// contour.h - what a measure hands on for each contour or feature, in input
// order, and the sink that takes it with what is said of the file as a whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "extended.h"
#include "fault.h"

struct Contour {
  bool has_id;          // whether the id is a field's text, or the ordinal
  std::string_view id;
  uint64_t ordinal;     // from 1 within the file
  uint64_t points;      // turning points read, also when it failed
  Extended hectares;    // when there is no fault
  double area;          // the same before the units' conversion: square units
  Fault fault;          // Fault::None, or why there is no area
  uint64_t line;        // the line the fault lies in, from 1
  bool wound_backwards; // its Winding rings all ran counter-clockwise
};

class Sink {
 public:
  virtual void contour(const Contour& contour) = 0;
  // The file cannot be read as the options say (a field name it does not
  // have): no contour of it follows.
  virtual void file_fault(std::string_view message) = 0;
  // What the program tells of the file as it reads it (the fields it took)
  // and warns of; --quiet silences it.
  virtual void note(std::string_view message) = 0;
  // The contours that follow are of that layer of the file (a GeoPackage's
  // table): its name goes with the file's in the place of their faults and
  // notes, and before their ids when prefix_ids. An empty name: what
  // follows is of the file as a whole again.
  virtual void layer(std::string_view /*name*/, bool /*prefix_ids*/) {}

 protected:
  ~Sink() = default;
};
