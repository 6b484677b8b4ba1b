// shp_record.h - one record of a Shapefile's .shp into the measure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "measure.h"
#include "shape_read.h"

// A record's content, from its shape type on (not the 8-byte record header),
// little-endian as the format stores it. Polygon (5), PolygonZ (15) and
// PolygonM (25) hand each part to the measure as a Winding ring, X and Y
// only, with its closing point; a null shape (0) is NoGeometry and any
// other type NotAPolygon, with no points. A part of fewer than 4 points is
// RingTooShort, one whose last point is not its first RingNotClosed, a NaN
// or infinite coordinate CoordinateNotFinite; counts and part indexes that
// do not fit the content are MalformedShape; more than max_points turning
// points is TooManyPoints, told before any point is read.
ShapeRead read_shp_record(const uint8_t* content, size_t size, uint64_t max_points,
                          Measure& measure);
