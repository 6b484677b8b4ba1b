// Fuzzes the Shapefile record decoder: the input is a record's content.
//
// Beyond what shape_run.h checks of any outcome: a null shape and the other
// types are told from the first 4 bytes; the points are at most the
// record's NumPoints, and without a fault exactly NumPoints less NumParts;
// a small limit gives TooManyPoints exactly when those are more than it and
// the record's layout is whole; reading again gives the same.
#include <cstdint>

#include "shape_run.h"
#include "shp_record.h"

namespace {

const std::initializer_list<Fault> own = {
    Fault::NoGeometry,  Fault::NotAPolygon,   Fault::MalformedShape,     Fault::TooManyPoints,
    Fault::RingTooShort, Fault::RingNotClosed, Fault::CoordinateNotFinite};
// Told from the type and counts, before any point.
const std::initializer_list<Fault> told_first = {Fault::NoGeometry, Fault::NotAPolygon,
                                                 Fault::MalformedShape, Fault::TooManyPoints};
const std::initializer_list<Fault> layout = {Fault::NoGeometry, Fault::NotAPolygon,
                                             Fault::MalformedShape};

uint32_t u32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

Outcome read(const uint8_t* data, size_t size, uint64_t max_points) {
  return decode([&](Measure& m) { return read_shp_record(data, size, max_points, m); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Outcome outcome = read(data, size, no_limit);
  check_outcome(outcome, own, told_first, size, no_limit);
  require(same_outcome(outcome, read(data, size, no_limit)), "read again, another outcome");

  uint32_t type = size >= 4 ? u32(data) : 0xFFFFFFFF;
  bool polygon = type == 5 || type == 15 || type == 25;
  if (type == 0) require(outcome.read.fault == Fault::NoGeometry, "a null shape not NoGeometry");
  if (size >= 4 && !polygon && type != 0)
    require(one_of(outcome.read.fault, {Fault::NotAPolygon, Fault::MalformedShape}),
            "another type read as a polygon");
  if (!polygon || size < 44) {
    require(one_of(outcome.read.fault, layout), "a polygon without its counts");
  } else {
    uint64_t parts = u32(data + 36), points = u32(data + 40);
    require(outcome.read.points <= points, "more points than NumPoints");
    if (!one_of(outcome.read.fault, layout)) {
      require(points >= parts, "a whole layout of fewer points than parts");
      uint64_t turning = points - parts;
      uint64_t small = small_limit(data, size);
      Outcome limited = read(data, size, small);
      check_outcome(limited, own, told_first, size, small);
      require((limited.read.fault == Fault::TooManyPoints) == (turning > small),
              "too many points not exactly beyond the limit");
      check_small_limit(limited, outcome, layout);
    }
    if (outcome.contour.fault == Fault::None)
      require(outcome.read.points == points - parts, "points not NumPoints less NumParts");
  }
  return 0;
}
