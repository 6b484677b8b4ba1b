// gpkg_geometry.h - a GeoPackage geometry blob, its header and its WKB, into
// the measure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "measure.h"
#include "shape_read.h"

// A blob (GeoPackage's "GeoPackageBinary"): "GP", version 0, the flags byte
// (bit 0 the header's byte order, bits 1 to 3 the envelope's kind, 0 to 4,
// bit 4 the empty flag), the SRS id and the envelope, then WKB. The SRS id
// and the envelope are not read. A bad magic or version, a flags byte of an
// envelope kind 5 to 7 or of its reserved bits 6 and 7 set, the extended
// kind (bit 5, "ExtendedGeoPackageBinary", whose geometry is no standard
// WKB), or a blob shorter than its header, is NotGpkgGeometry; then the
// empty flag is an empty geometry, 0 points and an area of 0 without a
// fault, its WKB not read (GDAL writes an empty geometry so, its empty WKB
// after the header); then the WKB as read_wkb reads it, where an empty
// polygon without the flag has no area either (and a POINT EMPTY, whose
// coordinates are NaN, is a point, no polygon).
GeometryRead read_gpkg_geometry(const uint8_t* blob, size_t size, uint64_t max_points,
                             Measure& measure);

// WKB, in either byte order and in 2D, Z, M or ZM (ISO's codes 1000, 2000,
// 3000 above the type, or PostGIS's extended flags 0x80000000 and
// 0x40000000, with 0x20000000 for an SRID that follows the type and is not
// read), as WKT is read: a Polygon's rings, the first outer and the rest
// holes, each with its closing point, X and Y only; a MultiPolygon's
// polygons; a GeometryCollection's polygons and multipolygons, at any depth
// of collections within it, its other members skipped (a polygon within any
// other type, a MultiSurface or a PolyhedralSurface, skipped with it), and
// NotAPolygon when it has no polygon or multipolygon. An empty polygon or
// multipolygon (of no rings, or no polygons) has no area: 0 points and an
// area of 0, without a fault.
//
// The faults, the first that applies, the first five with no points:
// - the top geometry's byte order and type, MalformedWkb when they are bad
//   (below); then any other known type than those three (1 to 17: Triangle
//   and the curves among them) NotAPolygon, told from its type alone, as
//   WKT's, the rest of it unread;
// - MalformedWkb, for any fault of the whole geometry's layout, all of it
//   read before any point is measured: a byte order other than 0 or 1, an
//   unknown type code (ISO's thousands mixed with the extended flags among
//   them), counts past the end, a member of a type its geometry may not
//   hold (a MultiPolygon's not a Polygon, a MultiPoint's not a Point, ...;
//   a Curve or Surface, which have no WKB of their own), members more than
//   32 collections deep, bytes left after the geometry;
// - a collection of no polygon, NotAPolygon;
// - more than max_points turning points in all the polygons' rings (each
//   ring's points less one), TooManyPoints;
// - then each ring in turn: a NaN or infinite X or Y, CoordinateNotFinite;
//   fewer than 4 points, RingTooShort; a last point other than the first,
//   RingNotClosed (see read_ring in shape_read.h for the points counted).
GeometryRead read_wkb(const uint8_t* wkb, size_t size, uint64_t max_points, Measure& measure);
