// shape_read.h - what the decoders of binary geometries (Shapefile records,
// GeoPackage blobs and their WKB) hand back, and the ring they share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fault.h"
#include "measure.h"

// The turning points read (closing points not counted) and the fault found,
// if any; the measure stops the reading when its area fails.
struct ShapeRead {
  uint64_t points = 0;
  Fault fault = Fault::None;
};
