// shp_record.cpp - a Shapefile record's polygon, part by part, into the
// measure (the ESRI Shapefile Technical Description's layout), and where the
// record after a damaged one begins.
#include "shp_record.h"

#include <algorithm>

namespace {

// The content of a polygon record up to its part indexes: the shape type,
// the bounding box (4 doubles), the number of parts and of points.
constexpr size_t polygon_header = 44;
constexpr size_t point_size = 16;  // X and Y

// The shape types of the format that are no polygon.
bool other_shape_type(uint32_t type) {
  switch (type) {
    case 1: case 3: case 8:     // Point, PolyLine, MultiPoint
    case 11: case 13: case 18:  // their Z kinds
    case 21: case 23: case 28:  // their M kinds
    case 31:                    // MultiPatch
      return true;
    default:
      return false;
  }
}

uint32_t big_endian(const uint8_t* p) { return load_uint32(p, false); }

// Whether a header at offset is followed by one numbered next, or by the
// file's end, where its length says (not when that lies beyond the window).
bool followed(ShpView& view, uint64_t offset, uint64_t next) {
  const uint8_t* header = view.at(offset, 8);
  if (!header) return false;
  uint64_t after = offset + 8 + uint64_t{big_endian(header + 4)} * 2;
  if (const uint8_t* following = view.at(after, 8)) return big_endian(following) == next;
  return view.end() == after;
}

// Whether a record numbered number may begin at offset: its shape type the
// format's, its content holding the type and within the file as far as it
// has been seen, a polygon's counts within its content.
bool may_begin(ShpView& view, uint64_t offset, uint64_t number) {
  const uint8_t* header = view.at(offset, 12);
  if (!header || big_endian(header) != number) return false;
  uint64_t length = uint64_t{big_endian(header + 4)} * 2;
  uint32_t type = load_uint32(header + 8, true);
  if (length < 4 || !known_shape_type(type)) return false;
  if (!view.at(offset + 8 + length - 1, 1) && view.end() != ShpView::no_end) return false;
  if (!polygon_type(type)) return true;
  if (length < polygon_header) return false;
  const uint8_t* counts = view.at(offset + 8 + 36, 8);
  if (!counts) return view.end() == ShpView::no_end;
  uint64_t parts = load_uint32(counts, true), points = load_uint32(counts + 4, true);
  return (parts >= 1 || points == 0) && parts <= 0x7FFFFFFF && points <= 0x7FFFFFFF &&
         polygon_header + 4 * parts + point_size * points <= length;
}

// The same, of whatever number above after the header there has.
bool may_begin_after(ShpView& view, uint64_t offset, uint64_t after) {
  const uint8_t* header = view.at(offset, 4);
  return header && big_endian(header) > after && may_begin(view, offset, big_endian(header));
}

// Whether the record at offset is a polygon whose counts need more content
// than its length states: what lies where that length says is its own.
bool short_of_its_points(ShpView& view, uint64_t offset) {
  const uint8_t* header = view.at(offset, 8 + polygon_header);
  if (!header || !polygon_type(load_uint32(header + 8, true))) return false;
  uint64_t length = uint64_t{big_endian(header + 4)} * 2;
  uint64_t parts = load_uint32(header + 8 + 36, true), points = load_uint32(header + 8 + 40, true);
  return parts <= 0x7FFFFFFF && points <= 0x7FFFFFFF &&
         polygon_header + 4 * parts + point_size * points > length;
}

}  // namespace

bool known_shape_type(uint32_t type) {
  return type == 0 || polygon_type(type) || other_shape_type(type);
}

NextRecord find_next_record(ShpView& view, uint64_t length, uint64_t number,
                            const std::function<IndexEntry()>& index_entry, uint64_t scan_limit,
                            uint64_t& budget) {
  const uint64_t stated = 8 + length, next = number + 1;
  // Where the length says: a header of the next number that the one after
  // it bears out. The file's end, a header of another number so borne out,
  // or one of the next number not borne out, stands unless the next record
  // is found before it.
  bool borne_out = !view.at(stated, 1) && view.end() == stated;
  uint64_t search_end = stated;  // when borne out
  const bool short_of_points = short_of_its_points(view, 0);
  if (const uint8_t* header = view.at(stated, 12)) {
    bool numbered = big_endian(header) == next;
    bool typed = known_shape_type(load_uint32(header + 8, true));
    uint64_t its_length = uint64_t{big_endian(header + 4)} * 2;
    bool typeful = its_length >= 4;  // its content holds a type
    if ((numbered || typed) && typeful && followed(view, stated, next + 1)) {
      if (numbered) return {stated, false};
      // One of another number: the next record may lie within it, as
      // borne out by the same header after it; unless it lies in this
      // record's points.
      if (!short_of_points) {
        borne_out = true;
        search_end = stated + 8 + its_length;
      }
    }
    // The next record's own length may be what is wrong.
    if (numbered && typeful) borne_out = true;
  }
  // Where the .shx says, when the header there agrees with it.
  IndexEntry index = index_entry();
  if (index.offset >= 8 && index.offset != stated && may_begin(view, index.offset, next)) {
    const uint8_t* header = view.at(index.offset, 8);
    if (uint64_t{big_endian(header + 4)} * 2 == index.length) return {index.offset, index.offset < stated};
  }
  // The first header of that number from the content on (before where the
  // length says, or within the record of another number there, when that
  // is borne out). Each place is first told by its number's bytes; the
  // window is read further, twice as far each time, as the search reaches
  // its end.
  const uint64_t most = borne_out ? std::min(search_end, scan_limit + 12) : scan_limit + 12;
  uint64_t size = 0;
  const uint8_t* bytes = nullptr;
  bool at_end = false;  // the search reached the file's end
  for (uint64_t offset = 8; budget > 0; ++offset, --budget) {
    if (offset + 12 > size) {
      uint64_t want = std::min(most, std::max(offset + 12, 2 * size));
      if (want < offset + 12) break;
      bytes = view.at(0, want);
      if (!bytes) {
        at_end = view.end() != ShpView::no_end && view.end() < want;
        if (!at_end) break;  // past the window
        want = view.end();
        bytes = view.at(0, want);
        if (want < offset + 12) break;
      }
      size = want;
    }
    if (offset == stated || big_endian(bytes + offset) != next) continue;
    if (may_begin(view, offset, next) && followed(view, offset, next + 1))
      return {offset, offset < stated};
    bytes = view.at(0, size);
  }
  if (borne_out) return {stated, false};
  // None to the file's end: what follows where the length says is no
  // record's either, unless it is one of a later number, or the next cut
  // short by the end.
  const uint8_t* header = view.at(stated, 4);
  if (budget > 0 && at_end && stated < view.end() && !(header && big_endian(header) == next) &&
      !may_begin_after(view, stated, number))
    return {view.end(), false};
  return {stated, false};
}

GeometryRead read_shp_record(const uint8_t* content, size_t size, uint64_t max_points,
                          Measure& measure) {
  if (size < 4) return {0, Fault::MalformedShape};
  uint32_t type = load_uint32(content, true);
  if (type == 0) return {0, Fault::NoGeometry};
  if (other_shape_type(type)) return {0, Fault::NotAPolygon};
  if (type != 5 && type != 15 && type != 25) return {0, Fault::MalformedShape};

  // The counts are signed 32-bit integers: a negative one is above this as
  // unsigned. Each is checked against the bytes by division, never a
  // product that could wrap.
  if (size < polygon_header) return {0, Fault::MalformedShape};
  uint32_t parts = load_uint32(content + 36, true), points = load_uint32(content + 40, true);
  constexpr uint32_t int32_max = 0x7FFFFFFF;
  if (parts > int32_max || points > int32_max) return {0, Fault::MalformedShape};
  // A polygon of no parts is an empty one: no points, an area of 0. Points
  // that lie in no part are no polygon's.
  if (parts == 0) return {0, points == 0 ? Fault::None : Fault::MalformedShape};
  size_t room = size - polygon_header;
  if (parts > room / 4) return {0, Fault::MalformedShape};
  room -= size_t{parts} * 4;
  if (points > room / point_size) return {0, Fault::MalformedShape};

  // Part i runs from its index to the next part's, the last to the points'
  // end: each index above the one before, the first 0, so that no part is
  // empty.
  const uint8_t* index = content + polygon_header;
  const uint8_t* xy = index + size_t{parts} * 4;
  auto start = [&](uint32_t part) {
    return part < parts ? load_uint32(index + 4 * size_t{part}, true) : points;
  };
  if (start(0) != 0) return {0, Fault::MalformedShape};
  for (uint32_t part = 0; part < parts; ++part)
    if (start(part) >= start(part + 1)) return {0, Fault::MalformedShape};
  if (points - parts > max_points) return {0, Fault::TooManyPoints};

  GeometryRead read;
  for (uint32_t part = 0; part < parts; ++part) {
    uint32_t from = start(part), to = start(part + 1);
    if (!read_ring(xy + size_t{from} * point_size, to - from, point_size, true, Role::Winding, read,
                   measure))
      break;
  }
  return read;
}
