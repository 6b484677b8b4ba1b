// shape_read.cpp - a ring of a binary geometry, checked, into the measure.
//
// The ring's reading is made once for each byte order, so that each of its
// numbers is one load (and, in the other order than the processor's, one
// byte swap) rather than eight bytes shifted into place one at a time.
#include "shape_read.h"

#include <cmath>

namespace {

template <bool Little>
bool read_ring_in(const uint8_t* p, size_t count, size_t stride, Role role, GeometryRead& read,
                  Measure& measure) {
  // A ring long enough and closed, as nearly all are: its points checked as
  // they are taken, in one pass.
  const uint8_t* last = count >= 4 ? p + (count - 1) * stride : p;
  if (count >= 4 && load_double<Little>(p) == load_double<Little>(last) &&
      load_double<Little>(p + 8) == load_double<Little>(last + 8)) {
    size_t taken = measure.points(count, [p, stride](size_t i, double& x, double& y) {
      x = load_double<Little>(p + i * stride);
      y = load_double<Little>(p + i * stride + 8);
      return std::isfinite(x) && std::isfinite(y);
    });
    if (taken < count) {
      read.points += taken;
      read.fault = Fault::CoordinateNotFinite;
      return false;
    }
    read.points += count - 1;  // the closing point is no turning point
    measure.ring(role);
    return true;
  }
  // Else its fault: a coordinate that is not finite first, then too few
  // points, then not closed.
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* point = p + i * stride;
    if (!std::isfinite(load_double<Little>(point)) || !std::isfinite(load_double<Little>(point + 8))) {
      read.points += i;
      read.fault = Fault::CoordinateNotFinite;
      return false;
    }
  }
  read.points += count;
  read.fault = count < 4 ? Fault::RingTooShort : Fault::RingNotClosed;
  return false;
}

}  // namespace

bool read_ring(const uint8_t* p, size_t count, size_t stride, bool little, Role role,
               GeometryRead& read, Measure& measure) {
  return little ? read_ring_in<true>(p, count, stride, role, read, measure)
                : read_ring_in<false>(p, count, stride, role, read, measure);
}
