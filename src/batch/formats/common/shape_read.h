// shape_read.h - what the decoders of binary geometries (Shapefile records,
// GeoPackage blobs and their WKB) hand back, and what they share: numbers
// read from bytes in either byte order, and a ring of points checked and
// handed to the measure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_order.h"
#include "fault.h"
#include "reader.h"
#include "measure.h"


// A ring of count points, stride bytes apart from p, each X then Y as its
// first two doubles in that byte order (stride is at least 16), into the
// measure as a ring of that role, with its closing point. No point of a
// ring at fault stays in the measure: a NaN or infinite X
// or Y is CoordinateNotFinite (the points before it counted), fewer than 4
// points RingTooShort, a last point other than the first RingNotClosed (the
// ring's points counted). Adds the points to read.points, less the closing
// one. False when the reading stops, with read.fault set.
bool read_ring(const uint8_t* p, size_t count, size_t stride, bool little, Role role,
               GeometryRead& read, Measure& measure);
