// Fuzzes the finding of the next record after a damaged one in a .shp: a
// sound file is built from the input, one record's header (its number or
// its length) or its shape type is changed, and both are read as
// contour-areas reads a .shp, through an Input in small reads.
//
// The invariant: every record but the damaged one reads as in the sound
// file, with the same number, points, fault and area bits, and there are
// as many; the damaged one is the last when the file has no more. Reading
// the damaged file again gives the same.
//
// Input layout:
//   byte 0: the records, 1 + byte % 8
//   byte 1: the damaged record, byte % records
//   byte 2: what is damaged, byte % 3: its number, its length, its type;
//           byte / 3 % 4: the size of each read, 1, 7, 64 or 4096 bytes
//   bytes 3-6: the damage: for the length, a change by the signed byte 4
//           in 16-bit words when byte 3 is below 128, else the length
//           becomes bytes 3-6 (little-endian); for the number and the type,
//           they become bytes 3-6
//   then each record: a byte for its kind, % 4: a polygon of 1 + byte / 4 % 2
//   parts, a PolygonZ of one, a null shape, a point; each part a byte for
//   its points, 4 + byte % 4, and a byte for each X and Y, an integer; the
//   last point is the first unless the count's byte / 4 is odd.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "file_run.h"
#include "planar_measure.h"
#include "shapefile.h"

namespace {

struct Record {
  uint64_t ordinal, points, line;
  Fault fault;
  double area;
};

class Keep final : public Sink {
 public:
  std::vector<Record> records;
  void contour(const Contour& c) override {
    records.push_back({c.ordinal, c.points, c.line, c.fault, c.fault == Fault::None ? c.area : 0});
  }
  void file_fault(std::string_view) override { require(false, "a file fault"); }
  void note(std::string_view) override {}
};

bool same(const Record& a, const Record& b) {
  return a.ordinal == b.ordinal && a.points == b.points && a.fault == b.fault &&
         a.line == b.line && memcmp(&a.area, &b.area, sizeof a.area) == 0;
}

std::vector<Record> read(const std::string& file, size_t read_size) {
  size_t served = 0;
  Input input(
      [&](uint8_t* buffer, size_t size, size_t* got) {
        size_t n = std::min({size, read_size, file.size() - served});
        memcpy(buffer, file.data() + served, n);
        served += n;
        *got = n;
        return SysCode{0};
      },
      64);
  Keep keep;
  PlanarMeasure measure(keep, Units::Metres);
  ReadOptions options;
  SysCode code = read_shapefile(nullptr, input, options,
                                [&](const Layout&) -> Measure& { return measure; }, keep);
  require(code == 0, "a read fault");
  for (size_t i = 0; i < keep.records.size(); ++i)
    require(keep.records[i].ordinal == i + 1, "records not numbered in order");
  return keep.records;
}

class Draw {
 public:
  Draw(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

Bytes& be32(Bytes& b, uint32_t v) {
  b.little = false;
  b.u32(v);
  b.little = true;
  return b;
}

// A record's content, drawn.
Bytes content(Draw& draw) {
  uint8_t kind = draw.next();
  if (kind % 4 == 2) return Bytes().u32(0);
  if (kind % 4 == 3) return Bytes().u32(1).f64(draw.next()).f64(draw.next());
  Rings parts(kind % 4 == 1 ? 1 : 1 + kind / 4 % 2);
  for (Points& part : parts) {
    uint8_t count = draw.next();
    for (int i = 0; i < 4 + count % 4; ++i) part.push_back({draw.next(), draw.next()});
    if (count / 4 % 2 == 0) part.back() = part.front();
  }
  return shp_polygon(parts, kind % 4 == 1 ? 15 : 5);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Draw draw(data, size);
  size_t count = 1 + draw.next() % 8;
  size_t damaged = draw.next() % count;
  uint8_t what = draw.next();
  static const size_t read_sizes[] = {1, 7, 64, 4096};
  size_t read_size = read_sizes[what / 3 % 4];
  uint8_t d[4] = {draw.next(), draw.next(), draw.next(), draw.next()};
  uint32_t value = uint32_t{d[0]} | uint32_t{d[1]} << 8 | uint32_t{d[2]} << 16 | uint32_t{d[3]} << 24;

  Bytes records;
  size_t damaged_at = 0;
  for (size_t i = 0; i < count; ++i) {
    Bytes c = content(draw);
    if (i == damaged) damaged_at = 100 + records.size();
    be32(records, static_cast<uint32_t>(i + 1));
    be32(records, static_cast<uint32_t>(c.size() / 2));
    records.append(c);
  }
  Bytes header;
  be32(header, 9994);
  for (int i = 0; i < 5; ++i) be32(header, 0);
  be32(header, static_cast<uint32_t>((100 + records.size()) / 2)).u32(1000).u32(5);
  for (int i = 0; i < 8; ++i) header.f64(0);
  header.append(records);
  const std::string sound(header.data.begin(), header.data.end());

  std::string file = sound;
  auto put_be = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (8 * (3 - i)));
  };
  auto get_be = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(file[at + i]);
    return v;
  };
  switch (what % 3) {
    case 0: put_be(damaged_at, value); break;
    case 1:
      put_be(damaged_at + 4, d[0] < 128 ? get_be(damaged_at + 4) + static_cast<int8_t>(d[1]) : value);
      break;
    case 2: memcpy(&file[damaged_at + 8], d, 4); break;
  }

  std::vector<Record> before = read(sound, 4096), after = read(file, read_size);
  require(before.size() == count, "the sound file not read whole");
  require(after.size() == count, "records lost or added after a damaged one");
  for (size_t i = 0; i < count; ++i)
    if (i != damaged) require(same(before[i], after[i]), "another record's result changed");
  std::vector<Record> again = read(file, 4096);
  require(again.size() == after.size(), "read again, another count");
  for (size_t i = 0; i < again.size(); ++i) require(same(again[i], after[i]), "read again, another result");
  return 0;
}
