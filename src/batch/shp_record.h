// shp_record.h - one record of a Shapefile's .shp into the measure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "measure.h"
#include "shape_read.h"

// A record's content, from its shape type on (not the 8-byte record header),
// little-endian as the format stores it. Polygon (5), PolygonZ (15) and
// PolygonM (25) hand each part to the measure as a Winding ring, X and Y
// only, with its closing point; what follows the points (the Z and M ranges
// and arrays, which may be missing or short, or any other bytes) is not
// read. A null shape (0) is NoGeometry, and any other type of the format
// (Point, PolyLine, MultiPoint and their Z and M kinds, MultiPatch)
// NotAPolygon, with no points; a type number the format does not have is
// MalformedShape.
//
// The faults, the first that applies: content shorter than its shape type,
// MalformedShape; the type's (above); then, told from the counts alone, with
// no points: content shorter than the counts, fewer than 1 part, a negative
// count, parts or points that do not fit the content, a first part index
// other than 0, part indexes not increasing or not below the points,
// MalformedShape; more than max_points turning points (the points less one
// for each part), TooManyPoints. Then each part in turn: a NaN or infinite X
// or Y, CoordinateNotFinite; fewer than 4 points, RingTooShort; a last point
// other than the first, RingNotClosed (see read_ring in shape_read.h for the
// points counted).
ShapeRead read_shp_record(const uint8_t* content, size_t size, uint64_t max_points,
                          Measure& measure);
