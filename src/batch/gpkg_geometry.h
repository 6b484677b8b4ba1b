// gpkg_geometry.h - a GeoPackage geometry blob, its header and its WKB, into
// the measure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "measure.h"
#include "shape_read.h"

// A blob: "GP", version 0, the flags byte (its envelope kind 0 to 4, the
// header's byte order, the empty flag), the SRS id and the envelope, then
// WKB. A bad magic, version, flags byte or envelope kind, or a blob shorter
// than its header, is NotGpkgGeometry; the empty flag is NoGeometry.
ShapeRead read_gpkg_geometry(const uint8_t* blob, size_t size, uint64_t max_points,
                             Measure& measure);

// WKB, in either byte order and in 2D, Z, M or ZM (ISO's codes 1000, 2000,
// 3000 above the type, or the extended flags 0x80000000 and 0x40000000), as
// WKT is read: a Polygon's rings, the first outer and the rest holes, each
// with its closing point; a MultiPolygon's polygons; a GeometryCollection's
// polygons, its other members skipped, and NotAPolygon when it has no
// polygon or multipolygon; any other known type, curves among them,
// NotAPolygon; an empty polygon has no area. A ring of fewer than 4 points
// is RingTooShort, one whose last point is not its first RingNotClosed, a
// NaN or infinite coordinate CoordinateNotFinite, more than max_points
// turning points TooManyPoints; an unknown type, a bad byte order, or counts
// past the end is MalformedWkb, and so are bytes left after the geometry.
ShapeRead read_wkb(const uint8_t* wkb, size_t size, uint64_t max_points, Measure& measure);
