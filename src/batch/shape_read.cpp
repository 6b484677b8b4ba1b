// shape_read.cpp - a ring of a binary geometry, checked, into the measure.
#include "shape_read.h"

#include <cmath>
#include <cstring>

double load_double(const uint8_t* p, bool little) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[little ? i : 7 - i]) << (8 * i);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

bool read_ring(const uint8_t* p, size_t count, size_t stride, bool little, Role role,
               ShapeRead& read, Measure& measure) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* point = p + i * stride;
    if (!std::isfinite(load_double(point, little)) ||
        !std::isfinite(load_double(point + 8, little))) {
      read.points += i + 1;
      read.fault = Fault::CoordinateNotFinite;
      return false;
    }
  }
  read.points += count;
  if (count < 4) {
    read.fault = Fault::RingTooShort;
    return false;
  }
  const uint8_t* last = p + (count - 1) * stride;
  if (load_double(p, little) != load_double(last, little) ||
      load_double(p + 8, little) != load_double(last + 8, little)) {
    read.fault = Fault::RingNotClosed;
    return false;
  }
  --read.points;  // the closing point is no turning point
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* point = p + i * stride;
    measure.point(load_double(point, little), load_double(point + 8, little));
  }
  return measure.ring(role);
}
