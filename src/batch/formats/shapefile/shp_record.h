// shp_record.h - one record of a Shapefile's .shp into the measure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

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
// MalformedShape. A polygon of no parts and no points is an empty one: 0
// points and an area of 0, without a fault.
//
// The faults, the first that applies: content shorter than its shape type,
// MalformedShape; the type's (above); then, told from the counts alone, with
// no points: content shorter than the counts, a negative count, no parts
// but some points, parts or points that do not fit the content, a first part index
// other than 0, part indexes not increasing or not below the points,
// MalformedShape; more than max_points turning points (the points less one
// for each part), TooManyPoints. Then each part in turn: a NaN or infinite X
// or Y, CoordinateNotFinite; fewer than 4 points, RingTooShort; a last point
// other than the first, RingNotClosed (see read_ring in shape_read.h for the
// points counted).
GeometryRead read_shp_record(const uint8_t* content, size_t size, uint64_t max_points,
                          Measure& measure);

// Whether the shape type is one of the format's (0, the null shape,
// included).
bool known_shape_type(uint32_t type);
// Whether it is Polygon, PolygonZ or PolygonM.
inline bool polygon_type(uint32_t type) { return type == 5 || type == 15 || type == 25; }

// The bytes of a .shp from the header of one record on, as far as they may
// be seen: a window over the file, read as it is looked into.
class ShpView {
 public:
  // The count bytes at offset, or nullptr when the file ends before their
  // end or they lie beyond the window; the pointer holds until the next
  // call.
  virtual const uint8_t* at(uint64_t offset, uint64_t count) = 0;
  // The offset of the file's end, once the window has reached it, or
  // no_end.
  virtual uint64_t end() const = 0;
  static constexpr uint64_t no_end = ~uint64_t{0};

 protected:
  ~ShpView() = default;
};

// Where the next record begins, and whether the record's stated length
// runs past it.
struct NextRecord {
  uint64_t at;
  bool overrun;
};

// The .shx's word on where the next record begins and its content's
// length, in bytes, from the record's header on (offset 0: it has none),
// asked for only when the next record is not where the length says.
struct IndexEntry {
  uint64_t offset = 0;
  uint64_t length = 0;
};

// Where record number + 1 begins, after record number, whose header is at
// offset 0 of the view and states length bytes of content. Where it says,
// when a header of number + 1 is there, of content that holds a shape type,
// that is borne out: followed, where its length says, by a header of
// number + 2 or by the file's end, within the window. Else
// where the .shx says, when a header of that number and length is there, of
// a record that may be one (below). Else the first place from the record's
// content on, up to scan_limit bytes and while budget lasts (each byte
// looked at spends one), where a header of that number begins a record
// whose shape type is the format's, whose content holds its type and lies
// within the file, a polygon's counts within it, and which is borne out as
// above. Where the length says is the file's end, a header of a shape type
// of the format but of another number, borne out, or a header of number + 1
// not borne out, the search looks only before it (and, for one of
// another number, within its record), and failing that it stands; a
// header of another number that lies in the record's own points (a
// polygon's counts need more than its length) is not borne out. Failing all, where the length
// says; or, when the search reached the file's end and no record of a
// later number may begin there, the file's end: what is left is no record.
NextRecord find_next_record(ShpView& view, uint64_t length, uint64_t number,
                            const std::function<IndexEntry()>& index_entry, uint64_t scan_limit,
                            uint64_t& budget);
