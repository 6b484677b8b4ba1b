// Fuzzes the GeoPackage geometry and WKB decoders: the input is read both
// as a blob and as WKB.
//
// Beyond what shape_run.h checks of any outcome: a blob whose header is
// bad is NotGpkgGeometry, one with the empty flag NoGeometry, and any other
// reads as its WKB alone; the input as WKB reads the same wrapped in a blob
// header of each envelope kind, in either byte order by turns; a small
// limit gives TooManyPoints (exactly when a geometry read whole without a
// fault had more points than it) or else the same; reading again gives the
// same.
#include <cstdint>
#include <vector>

#include "gpkg_geometry.h"
#include "shape_run.h"

namespace {

const std::initializer_list<Fault> wkb_own = {
    Fault::NotAPolygon,  Fault::MalformedWkb,  Fault::TooManyPoints,
    Fault::RingTooShort, Fault::RingNotClosed, Fault::CoordinateNotFinite};
const std::initializer_list<Fault> blob_own = {
    Fault::NotGpkgGeometry, Fault::NotAPolygon,   Fault::MalformedWkb,  Fault::TooManyPoints,
    Fault::RingTooShort,    Fault::RingNotClosed, Fault::CoordinateNotFinite};
const std::initializer_list<Fault> told_first = {Fault::NotGpkgGeometry, Fault::NoGeometry,
                                                 Fault::NotAPolygon, Fault::MalformedWkb,
                                                 Fault::TooManyPoints};
const std::initializer_list<Fault> layout = {Fault::NotGpkgGeometry, Fault::NoGeometry,
                                             Fault::NotAPolygon, Fault::MalformedWkb};

Outcome wkb(const uint8_t* data, size_t size, uint64_t max_points) {
  return decode([&](Measure& m) { return read_wkb(data, size, max_points, m); });
}
Outcome blob(const uint8_t* data, size_t size, uint64_t max_points) {
  return decode([&](Measure& m) { return read_gpkg_geometry(data, size, max_points, m); });
}

// The size of the blob's header, 0 when it is bad, and its empty flag, as
// the GeoPackage binary format lays it out: worked out here on its own,
// apart from the decoder.
size_t header_size(const uint8_t* data, size_t size, bool& empty) {
  if (size < 4 || data[0] != 'G' || data[1] != 'P' || data[2] != 0) return 0;
  unsigned flags = data[3], envelope = flags >> 1 & 7;
  if (flags >> 5 != 0 || envelope > 4) return 0;
  size_t header = 8 + (envelope == 0 ? 0 : envelope == 1 ? 32 : envelope == 4 ? 64 : 48);
  empty = flags & 0x10;
  return size >= header ? header : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A blob.
  Outcome as_blob = blob(data, size, no_limit);
  check_outcome(as_blob, blob_own, told_first, size, no_limit);
  require(same_outcome(as_blob, blob(data, size, no_limit)), "a blob read again, another outcome");
  bool empty = false;
  size_t header = header_size(data, size, empty);
  if (header == 0) {
    require(as_blob.read.fault == Fault::NotGpkgGeometry, "a bad header not told");
  } else if (empty) {
    require(as_blob.read.fault == Fault::None && as_blob.read.points == 0,
            "the empty flag not an empty geometry");
  } else {
    require(same_outcome(as_blob, wkb(data + header, size - header, no_limit)),
            "a blob not read as its WKB");
  }

  // WKB, alone and in each header.
  Outcome as_wkb = wkb(data, size, no_limit);
  check_outcome(as_wkb, wkb_own, told_first, size, no_limit);
  require(same_outcome(as_wkb, wkb(data, size, no_limit)), "WKB read again, another outcome");
  static const size_t envelope_bytes[] = {0, 32, 48, 48, 64};
  std::vector<uint8_t> wrapped;
  for (unsigned envelope = 0; envelope <= 4; ++envelope) {
    // The header's byte order, which tells nothing of the WKB's, by turns.
    unsigned little = (envelope + size) % 2;
    wrapped.assign({'G', 'P', 0, static_cast<uint8_t>(envelope << 1 | little), 0xE6, 0x10, 0, 0});
    for (size_t i = 0; i < envelope_bytes[envelope]; ++i)
      wrapped.push_back(static_cast<uint8_t>(i));
    wrapped.insert(wrapped.end(), data, data + size);
    require(same_outcome(as_wkb, blob(wrapped.data(), wrapped.size(), no_limit)),
            "WKB in a blob read unlike WKB alone");
  }

  uint64_t small = small_limit(data, size);
  Outcome limited = wkb(data, size, small);
  check_outcome(limited, wkb_own, told_first, size, small);
  check_small_limit(limited, as_wkb, layout);
  if (as_wkb.contour.fault == Fault::None)
    require((limited.read.fault == Fault::TooManyPoints) == (as_wkb.read.points > small),
            "too many points not exactly beyond the limit");
  return 0;
}
