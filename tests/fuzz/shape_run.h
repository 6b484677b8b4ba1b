// shape_run.h - what the fuzzers of the binary geometry decoders share: one
// geometry's bytes through a decoder and the planar measure, and what came
// of it, area bits and all.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "file_run.h"
#include "planar_measure.h"
#include "shape_read.h"

// The limit of turning points no input reaches.
constexpr uint64_t no_limit = uint64_t{1} << 40;

struct Outcome {
  GeometryRead read;   // the decoder's
  Contour contour;  // the measure's, its id cleared
};

template <typename Decode>
Outcome decode(Decode decoder) {
  struct Last final : Sink {
    Contour last{};
    void contour(const Contour& c) override { last = c; }
    void file_fault(std::string_view) override { require(false, "a file fault"); }
    void note(std::string_view) override { require(false, "a note"); }
  } sink;
  PlanarMeasure measure(sink, Units::Metres);
  measure.begin(false, {}, 1);
  Outcome outcome;
  outcome.read = decoder(measure);
  measure.end(outcome.read.points, outcome.read.fault, 1);
  outcome.contour = sink.last;
  return outcome;
}

inline bool same_outcome(const Outcome& a, const Outcome& b) {
  const Contour &x = a.contour, &y = b.contour;
  bool same_area = x.fault != Fault::None ||
                   (memcmp(&x.area, &y.area, sizeof x.area) == 0 &&
                    x.hectares.significand() == y.hectares.significand() &&
                    x.hectares.sign_exponent() == y.hectares.sign_exponent());
  return a.read.points == b.read.points && a.read.fault == b.read.fault &&
         x.points == y.points && x.fault == y.fault && x.line == y.line && same_area;
}

inline bool one_of(Fault fault, std::initializer_list<Fault> faults) {
  for (Fault f : faults)
    if (f == fault) return true;
  return false;
}

// The invariants of any outcome: the decoder's fault one of its own; the
// contour's the measure's, when a ring's area failed, with at most the
// decoder's points (those up to that ring: the decoder reads on); else the
// decoder's fault, if any, with its points; without a fault, an area that
// is no NaN and no more points than the limit; a fault told from the
// bytes' counts or type comes with no points, and no point takes fewer
// than 16 bytes.
inline void check_outcome(const Outcome& o, std::initializer_list<Fault> own,
                          std::initializer_list<Fault> told_first, size_t size,
                          uint64_t max_points) {
  require(o.read.fault == Fault::None || one_of(o.read.fault, own), "a fault not the decoder's");
  if (one_of(o.contour.fault, {Fault::FloatingPointOverflow, Fault::InvalidFloatingPointOperation})) {
    require(o.contour.points <= o.read.points, "the measure's fault with more points than read");
  } else {
    require(o.contour.points == o.read.points, "the contour's points not the decoder's");
    require(o.contour.fault == o.read.fault, "the contour's fault not the decoder's");
  }
  if (one_of(o.read.fault, told_first))
    require(o.read.points == 0, "points with a fault told first");
  require(o.read.points <= size / 16, "more points than the bytes hold");
  if (o.contour.fault == Fault::None) {
    require(!std::isnan(o.contour.area), "without a fault, an area that is NaN");
    require(o.read.points <= max_points, "without a fault, more points than the limit");
  }
}

// A small limit from the input's last byte: it gives TooManyPoints, with no
// points, for a geometry whose layout is whole, or else the same outcome as
// no limit.
inline uint64_t small_limit(const uint8_t* data, size_t size) {
  return size == 0 ? 0 : data[size - 1] % 8;
}
inline void check_small_limit(const Outcome& small, const Outcome& unlimited,
                              std::initializer_list<Fault> told_first) {
  if (small.read.fault == Fault::TooManyPoints) {
    require(small.read.points == 0, "too many points told with points");
    require(!one_of(unlimited.read.fault, told_first), "too many points before the layout");
  } else {
    require(same_outcome(small, unlimited), "a small limit that changed more than the fault");
  }
}
