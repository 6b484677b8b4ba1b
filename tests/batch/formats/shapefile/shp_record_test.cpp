// Shapefile records: the polygons' parts wound clockwise (outer) and
// counter-clockwise (holes), the Z and M kinds, the other shape types, and
// every malformation of a record's content.
#include "shp_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "planar_measure.h"
#include "recorder.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A 100 m square wound clockwise (an outer ring), a 10 m one
// counter-clockwise (a hole), each closed.
const Points outer = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
const Points outer_ccw = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
const Points hole = {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
const Points hole_cw = {{10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}};

// The content with the 32-bit integer at offset replaced.
Bytes poke(Bytes b, size_t offset, int32_t value) {
  Bytes number;
  number.i32(value);
  for (size_t i = 0; i < 4; ++i) b.data[offset + i] = number.data[i];
  return b;
}
Bytes cut(Bytes b, size_t size) {
  b.data.resize(size);
  return b;
}

struct Result {
  std::string line;   // "r POINTS RESULT"
  GeometryRead read;
  bool backwards = false;  // the measure found the parts wound the wrong way
};

Result read(const std::vector<uint8_t>& content, uint64_t max_points = 1000) {
  Extended::start();
  Recorder recorder;
  PlanarMeasure measure(recorder, Units::Metres);
  measure.begin(true, "r", 3);
  Result result;
  result.read = read_shp_record(content.data(), content.size(), max_points, measure);
  measure.end(result.read.points, result.read.fault, 3);
  result.backwards = recorder.wound_backwards;
  EXPECT_EQ(recorder.lines.size(), 1u);
  result.line = recorder.lines.empty() ? "" : recorder.lines[0];
  return result;
}
std::string line(const Bytes& content, uint64_t max_points = 1000) {
  return read(content.data, max_points).line;
}

TEST(ShpRecord, PartsWoundClockwiseAreOuterAndCounterClockwiseHoles) {
  const struct {
    const char* name;
    Bytes content;
    const char* line;
    bool backwards;
  } cases[] = {
      {"one clockwise part", shp_polygon({outer}), "r 4 1.00000", false},
      {"an outer part and a hole: the net area", shp_polygon({outer, hole}), "r 8 0.99000", false},
      {"the hole first", shp_polygon({hole, outer}), "r 8 0.99000", false},
      {"two outer parts", shp_polygon({outer, hole_cw}), "r 8 1.01000", false},
      {"wound all counter-clockwise: all outer", shp_polygon({outer_ccw}), "r 4 1.00000", true},
      {"two parts wound counter-clockwise", shp_polygon({outer_ccw, hole}), "r 8 1.01000", true},
      {"a degenerate part, of no area", shp_polygon({{{5, 5}, {6, 6}, {7, 7}, {5, 5}}}),
       "r 3 0.00000", false},
  };
  for (const auto& c : cases) {
    Result result = read(c.content.data);
    EXPECT_EQ(result.line, c.line) << c.name;
    EXPECT_EQ(result.backwards, c.backwards) << c.name;
    EXPECT_EQ(result.read.fault, Fault::None) << c.name;
  }
}

TEST(ShpRecord, OnlyXAndYOfTheZAndMKindsCount) {
  const struct {
    const char* name;
    Bytes content;
  } cases[] = {
      {"PolygonZ with its M array", shp_polygon({outer, hole}, 15)},
      {"PolygonZ without", shp_polygon({outer, hole}, 15, false)},
      {"PolygonZ with half its Z array",
       cut(shp_polygon({outer, hole}, 15, false), 44 + 8 + 160 + 16 + 40)},
      {"PolygonZ without its Z range", cut(shp_polygon({outer, hole}, 15, false), 44 + 8 + 160)},
      {"PolygonM with its M array", shp_polygon({outer, hole}, 25)},
      {"PolygonM without", shp_polygon({outer, hole}, 25, false)},
      {"a Polygon with bytes after its points", Bytes(shp_polygon({outer, hole})).u32(0xFFFFFFFF)},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.content), "r 8 0.99000") << c.name;
  // A NaN Z or M is not read.
  Bytes z = shp_polygon({outer}, 15);
  for (size_t i = 44 + 4 + 80; i < z.size(); i += 8) {
    Bytes number;
    number.f64(nan);
    std::copy(number.data.begin(), number.data.end(), z.data.begin() + static_cast<long>(i));
  }
  EXPECT_EQ(line(z), "r 4 1.00000");
}

TEST(ShpRecord, OtherShapeTypesAreNoPolygonsAndNullNoGeometry) {
  EXPECT_EQ(line(Bytes().u32(0)), "r 0 No geometry @3");
  EXPECT_EQ(line(Bytes().u32(0).u32(5).f64(1)), "r 0 No geometry @3");
  for (uint32_t type : {1u, 3u, 8u, 11u, 13u, 18u, 21u, 23u, 28u, 31u}) {
    EXPECT_EQ(line(Bytes().u32(type)), "r 0 Not a polygon @3") << type;
    Bytes other = shp_polygon({outer});
    other.data[0] = static_cast<uint8_t>(type);
    EXPECT_EQ(line(other), "r 0 Not a polygon @3") << type;
  }
  // A type number the format does not have.
  for (uint32_t type : {2u, 4u, 6u, 7u, 9u, 10u, 12u, 14u, 16u, 19u, 20u, 22u, 24u, 26u, 30u,
                        32u, 261u, 0x80000005u, 0xFFFFFFFFu}) {
    Bytes unknown = shp_polygon({outer});
    unknown = poke(unknown, 0, static_cast<int32_t>(type));
    EXPECT_EQ(line(unknown), "r 0 Malformed shape record @3") << type;
  }
}

TEST(ShpRecord, MalformedContent) {
  // Two parts of 5 points each: the counts at 36 and 40, the part indexes
  // at 44 and 48, the points from 52.
  const Bytes two = shp_polygon({outer, hole});
  ASSERT_EQ(two.size(), 52u + 160u);
  const struct {
    const char* name;
    Bytes content;
  } cases[] = {
      {"no bytes", Bytes()},
      {"less than the shape type", Bytes().u8(5).u8(0).u8(0)},
      {"the shape type alone", Bytes().u32(5)},
      {"no counts", cut(two, 36)},
      {"no number of points", cut(two, 40)},
      {"no parts", poke(two, 36, 0)},
      {"a negative number of parts", poke(two, 36, -1)},
      {"the most parts", poke(two, 36, 0x7FFFFFFF)},
      {"parts above the most", poke(two, 36, static_cast<int32_t>(0x80000000))},
      {"a negative number of points", poke(two, 40, -1)},
      {"the most points", poke(two, 40, 0x7FFFFFFF)},
      {"one point more than the content", poke(two, 40, 11)},
      {"a point's byte missing", cut(two, two.size() - 1)},
      {"more parts than the content's points", poke(two, 36, 12)},
      {"a first part index other than 0", poke(two, 44, 1)},
      {"a negative first part index", poke(two, 44, -1)},
      {"two parts at the same index", poke(two, 48, 0)},
      {"a part index back", poke(shp_polygon({outer, hole, outer}), 52, 3)},
      {"a part index at the end of the points", poke(two, 48, 10)},
      {"a part index past the points", poke(two, 48, 11)},
      {"a negative part index", poke(two, 48, -1)},
      {"no points at all", poke(poke(cut(two, 48), 36, 1), 40, 0)},
  };
  for (const auto& c : cases) {
    Result result = read(c.content.data);
    EXPECT_EQ(result.line, "r 0 Malformed shape record @3") << c.name;
    EXPECT_EQ(result.read.fault, Fault::MalformedShape) << c.name;
  }
}

TEST(ShpRecord, EveryPrefixOfARecordIsMalformed) {
  for (const Bytes& whole : {shp_polygon({outer, hole}), shp_polygon({outer}, 15),
                             shp_polygon({outer, hole}, 25)}) {
    size_t xy_end = 44 + 4 * (whole.data[36]) + 16 * whole.data[40];
    for (size_t size = 0; size < xy_end; ++size) {
      std::vector<uint8_t> prefix(whole.data.begin(), whole.data.begin() + static_cast<long>(size));
      Result result = read(prefix);
      EXPECT_EQ(result.read.fault, Fault::MalformedShape) << size;
      EXPECT_EQ(result.read.points, 0u) << size;
    }
    // The X and Y whole, the Z and M may be short.
    std::string expected = line(whole);
    for (size_t size = xy_end; size <= whole.size(); ++size)
      EXPECT_EQ(line(cut(whole, size)), expected) << size;
  }
}

TEST(ShpRecord, FaultsOfTheParts) {
  const struct {
    const char* name;
    Bytes content;
    uint64_t max_points;
    const char* line;
  } cases[] = {
      {"the limit of turning points", shp_polygon({outer, hole}), 8, "r 8 0.99000"},
      {"one more than the limit, told first", shp_polygon({outer, hole}), 7,
       "r 0 Too many points @3"},
      {"too many, told before a part too short", shp_polygon({outer, {{0, 0}, {1, 1}}}), 2,
       "r 0 Too many points @3"},
      {"a part of 3 points", shp_polygon({{{0, 0}, {0, 1}, {0, 0}}}), 1000,
       "r 3 Ring of fewer than 4 positions @3"},
      {"a part of 1 point", shp_polygon({{{0, 0}}}), 1000, "r 1 Ring of fewer than 4 positions @3"},
      {"a hole of 3 points after an outer part", shp_polygon({outer, {{0, 0}, {0, 1}, {0, 0}}}),
       1000,
       "r 7 Ring of fewer than 4 positions @3"},
      {"a part not closed", shp_polygon({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}), 1000,
       "r 4 Ring not closed @3"},
      {"a part closed in X only", shp_polygon({{{0, 0}, {0, 100}, {100, 100}, {0, 1}}}), 1000,
       "r 4 Ring not closed @3"},
      {"a hole not closed", shp_polygon({outer, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}), 1000,
       "r 8 Ring not closed @3"},
      {"a NaN X", shp_polygon({{{0, 0}, {nan, 100}, {100, 100}, {100, 0}, {0, 0}}}), 1000,
       "r 1 Coordinate not finite @3"},
      {"an infinite Y", shp_polygon({outer, {{10, 10}, {20, 10}, {20, inf}, {10, 10}}}), 1000,
       "r 6 Coordinate not finite @3"},
      {"a NaN before the part's end is too short", shp_polygon({{{nan, 0}, {0, 1}, {nan, 0}}}),
       1000,
       "r 0 Coordinate not finite @3"},
      {"a part not closed, then a NaN", shp_polygon({{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{nan, 0}}}),
       1000, "r 4 Ring not closed @3"},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.content, c.max_points), c.line) << c.name;
}

TEST(ShpRecord, TheMeasuresFaultOutranksTheRecordsLaterOne) {
  // The first part's area overflows: the record reads on to its third part,
  // too short, but the contour's fault is the measure's, with the turning
  // points up to the part at fault.
  Result result = read(shp_polygon({{{0, 0}, {0, 1e300}, {1e300, 1e300}, {1e300, 0}, {0, 0}}, hole,
                                    {{0, 0}, {1, 1}}})
                           .data);
  EXPECT_EQ(result.read.fault, Fault::RingTooShort);
  EXPECT_EQ(result.line, "r 4 Floating point overflow @3");
}

// Where the record after one whose header may lie begins: records laid out
// byte by byte, the window over them a string.

// Records as a .shp has them after its header: each its number, its length
// in 16-bit words (the content's, unless one is given) and its content.
struct Rec {
  uint32_t number;
  Bytes content;
  int64_t words = -1;
};
std::string records(const std::vector<Rec>& list) {
  Bytes b;
  for (const Rec& r : list) {
    b.little = false;
    b.u32(r.number).u32(r.words >= 0 ? static_cast<uint32_t>(r.words)
                                     : static_cast<uint32_t>(r.content.size() / 2));
    b.little = true;
    b.append(r.content);
  }
  return std::string(b.data.begin(), b.data.end());
}

// The bytes from offset on; a window of size bytes, whose end is the
// file's only when they are all of it.
class StringView final : public ShpView {
 public:
  StringView(std::string bytes, size_t offset, size_t window = SIZE_MAX)
      : bytes_(bytes.substr(offset)), window_(window) {}
  const uint8_t* at(uint64_t offset, uint64_t count) override {
    uint64_t end = offset + count;
    if (end > bytes_.size() || end > window_) return nullptr;
    return reinterpret_cast<const uint8_t*>(bytes_.data()) + offset;
  }
  uint64_t end() const override { return window_ >= bytes_.size() ? bytes_.size() : ~uint64_t{0}; }

 private:
  std::string bytes_;
  size_t window_;
};

const Bytes square = shp_polygon({outer});         // 136 bytes
const Bytes square_z = shp_polygon({outer}, 15);  // and its Z
const Bytes null_shape = Bytes().u32(0);

TEST(ShpRecord, WhereTheNextRecordBegins) {
  const uint32_t words = static_cast<uint32_t>(square.size() / 2);
  const uint64_t after = 8 + square.size();  // the second record's offset from the first's
  const std::string second = records({{2, square}, {3, square}});
  // A record 12 bytes longer than a square, whose last 12 read as a null
  // shape's header of number 0 whose length reaches record 3.
  Bytes spanning = square;
  spanning.little = false;
  spanning.u32(0).u32(static_cast<uint32_t>((4 + 8 + square.size()) / 2));
  spanning.little = true;
  spanning.u32(0);
  // The same, the next record a null shape: its header ends where the
  // spanning one's record does.
  Bytes spanning_null = square;
  spanning_null.little = false;
  spanning_null.u32(0).u32(static_cast<uint32_t>((4 + 8 + null_shape.size()) / 2));
  spanning_null.little = true;
  spanning_null.u32(0);
  // A square whose length falls 24 bytes short of its points, where a
  // null shape's header of number 0 in them reaches the file's end.
  const uint64_t short_at = square.size() - 24;
  const Bytes short_of_points =
      poke(poke(poke(square, short_at, 0), short_at + 4, static_cast<int32_t>(__builtin_bswap32(8))),
           short_at + 8, 0);
  struct Case {
    const char* what;
    std::string bytes;  // the first record on
    uint64_t length;    // the first record's, as its header states it
    IndexEntry index;
    NextRecord next;
    size_t window = SIZE_MAX;
    uint64_t number = 1;  // the first record's
  } cases[] = {
      {"the last record", records({{1, square}}), square.size(), {}, {after, false}},
      {"a sound file", records({{1, square}}) + second, square.size(), {}, {after, false}},
      {"the next record's number damaged", records({{1, square}, {9, square}, {3, square}}),
       square.size(), {}, {after, false}},
      {"the next record's type damaged",
       records({{1, square}, {2, poke(square, 0, 77)}, {3, square}}), square.size(), {},
       {after, false}},
      {"4 bytes too long", records({{1, square, words + 2}}) + second, square.size() + 4, {},
       {after, true}},
      {"4 bytes too short", records({{1, square, words - 2}}) + second, square.size() - 4, {},
       {after, false}},
      {"a length of 0", records({{1, square, 0}}) + second, 0, {}, {after, false}},
      {"a length past the end", records({{1, square, 0x7FFFFFFF}}) + second, 0xFFFFFFFEu, {},
       {after, true}},
      {"a length past the end, the last record", records({{1, square, 0x7FFFFFFF}}), 0xFFFFFFFEu,
       {}, {uint64_t{0xFFFFFFFE} + 8, false}},
      {"4 bytes too long, the PolygonZ after it",
       records({{1, square, words + 2}, {2, square_z}, {3, square}}), square.size() + 4, {},
       {after, true}},
      {"nothing after it that is a record", records({{1, square, words + 2}}) + std::string(400, 'x'),
       square.size() + 4, {}, {after + 400, false}},
      {"the next record cut short", records({{1, square}}) + second.substr(0, 60), square.size(),
       {}, {after, false}},
      {"a record of another number, then no record", records({{1, square}, {7, square}}) + "xxxxxx",
       square.size(), {}, {after, false}},
      {"a length past the window, the next record within it",
       records({{1, square, 0x7FFFFFFF}}) + second + std::string(1000, 'x'), 0xFFFFFFFEu, {},
       {after, true}, 600},
      {"a record longer than the window", records({{1, square}}) + second, square.size(), {},
       {after, false}, 100},
      {"a record longer than the window, no record after it", records({{1, square}}) + "xxxxxxxxxxxx",
       square.size(), {}, {after, false}, 100},
      // Record 4's counts, 1 part of 5 points, hold 5 big-endian at their
      // second byte: no record's header, with a length of 0 (the part's
      // index).
      // Where the short length says, a null shape's header of number 0 in
      // the record's points, whose length reaches record 3: record 2 lies
      // within it.
      {"a short length at another number's header that spans the next record",
       records({{1, spanning, words}}) + second, square.size(), {}, {after + 12, false}},
      {"a short length at another number's header that spans a null record",
       records({{1, spanning_null, words}, {2, null_shape}, {3, square}}), square.size(), {},
       {after + 12, false}},
      {"the next record's number damaged to 0",
       records({{1, square}, {0, square}, {3, square}}), square.size(), {}, {after, false}},
      {"a length short of its points, onto a header of number 0 that reaches the end",
       records({{1, short_of_points, words - 12}}), short_at, {}, {after, false}},
      {"the next record's number in the counts",
       records({{4, square, words + 2}, {5, square}, {6, square}}), square.size() + 4, {},
       {after, true}, SIZE_MAX, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringView view(c.bytes, 0, c.window);
    uint64_t budget = 1 << 20;
    bool asked = false;
    auto index = [&] {
      asked = true;
      return c.index;
    };
    NextRecord next = find_next_record(view, c.length, c.number, index, 1 << 20, budget);
    // The .shx is asked only after a damaged header.
    if (std::string(c.what) == "a sound file") {
      EXPECT_FALSE(asked);
    }
    EXPECT_EQ(next.at, c.next.at);
    EXPECT_EQ(next.overrun, c.next.overrun);
  }
}

// A record of a null shape in the points of another, numbered as the next
// and followed by a header of the one after it, is taken for the next
// record by the search; the .shx, where it agrees with the header it
// points to, decides first.
TEST(ShpRecord, TheShxDecidesBeforeTheSearch) {
  Bytes decoy;
  decoy.little = false;
  decoy.u32(2).u32(2);  // record 2, 4 bytes: a null shape
  decoy.little = true;
  decoy.u32(0);
  decoy.little = false;
  decoy.u32(3).u32(0);  // then a header of record 3
  Bytes content = shp_polygon({outer});
  content.append(decoy);
  const uint32_t words = static_cast<uint32_t>(content.size() / 2);
  // Its length 4 bytes too long.
  std::string bytes = records({{1, content, words + 2}, {2, square}, {3, square}});
  const uint64_t decoy_at = 8 + square.size(), true_at = 8 + content.size();
  struct Case {
    const char* what;
    IndexEntry index;
    NextRecord next;
  } cases[] = {
      {"no .shx", {}, {decoy_at, true}},
      {"the .shx", {true_at, square.size()}, {true_at, true}},
      {"a .shx whose length is not the header's", {true_at, square.size() + 2}, {decoy_at, true}},
      {"a .shx that points at no header", {true_at + 2, square.size()}, {decoy_at, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringView view(bytes, 0);
    uint64_t budget = 1 << 20;
    NextRecord next =
        find_next_record(view, content.size() + 4, 1, [&] { return c.index; }, 1 << 20, budget);
    EXPECT_EQ(next.at, c.next.at);
    EXPECT_EQ(next.overrun, c.next.overrun);
  }
}

// The search looks no further than its limit, and no more places than its
// budget, which it spends.
TEST(ShpRecord, TheSearchIsBounded) {
  const uint32_t words = static_cast<uint32_t>(square.size() / 2);
  std::string bytes = records({{1, square, words + 2}, {2, square}, {3, square}});
  const uint64_t stated = 8 + square.size() + 4, found = 8 + square.size();
  struct Case {
    const char* what;
    uint64_t limit, budget;
    NextRecord next;
    uint64_t left;
  } cases[] = {
      {"within both", 1 << 20, 1000, {found, true}, 1000 - (found - 8)},
      {"a budget spent before it", 1 << 20, found - 8, {stated, false}, 0},
      {"a budget that reaches it", 1 << 20, found - 7, {found, true}, 1},
      {"a limit short of it", found - 1, 1000, {stated, false}, 1000 - (found - 1 - 8 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringView view(bytes, 0);
    uint64_t budget = c.budget;
    NextRecord next =
        find_next_record(view, square.size() + 4, 1, [] { return IndexEntry{}; }, c.limit, budget);
    EXPECT_EQ(next.at, c.next.at);
    EXPECT_EQ(next.overrun, c.next.overrun);
    EXPECT_EQ(budget, c.left);
  }
}

TEST(ShpRecord, KnownShapeTypes) {
  for (uint32_t type : {0, 1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28, 31})
    EXPECT_TRUE(known_shape_type(type)) << type;
  for (uint32_t type : {2, 4, 6, 7, 9, 10, 12, 14, 16, 19, 22, 30, 32, 0x05000000})
    EXPECT_FALSE(known_shape_type(type)) << type;
}

}  // namespace
