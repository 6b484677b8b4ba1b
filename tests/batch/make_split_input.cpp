// make_split_input.cpp - writes a large input for contour-areas, the same
// bytes on every run: a CSV of WKT features with ids, or a point list with
// an id field, of at least the size asked, on standard output.
//   make_split_input wkt|points BYTES
//
// Coordinates are metres of a projected grid, with up to three decimals.
// The features mix polygons, multipolygons with holes, Z coordinates,
// quoted ids and empty geometries, and now and then one that fails; the
// point list has comments, and now and then a number that fails.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// xorshift64*: a small generator whose sequence is fixed by its seed.
class Random {
 public:
  uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  uint64_t below(uint64_t n) { return next() % n; }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// A coordinate in metres, written with 0 to 3 decimals.
std::string metres(Random& random, uint64_t whole) {
  std::string text = std::to_string(whole);
  uint64_t decimals = random.below(4);
  if (decimals > 0) {
    text += '.';
    for (uint64_t i = 0; i < decimals; ++i) text += static_cast<char>('0' + random.below(10));
  }
  return text;
}

// A closed ring of `points` turning points, counter-clockwise along the
// sides of a square of side `side` from (x, y).
std::string ring(Random& random, uint64_t x, uint64_t y, uint64_t side, uint64_t points, bool z) {
  std::string text = "(";
  std::string first;
  for (uint64_t i = 0; i < points; ++i) {
    uint64_t along = i * 4 * side / points;
    uint64_t d = along % side;
    uint64_t px[] = {x + d, x + side, x + side - d, x};
    uint64_t py[] = {y, y + d, y + side, y + side - d};
    // One draw a statement: the order of operands' evaluation is the
    // compiler's to choose, and the bytes must not depend on it.
    std::string point = metres(random, px[along / side]);
    point += " ";
    point += metres(random, py[along / side]);
    if (z) point += std::string(" ") + std::to_string(random.below(900));
    if (i == 0) first = point;
    text += point + ",";
  }
  return text + first + ")";
}

std::string feature(Random& random, uint64_t n) {
  std::string id = random.below(20) == 0 ? std::string("\"Lot ") + std::to_string(n) + ", part\""
                                          : std::string("F") + std::to_string(n);
  uint64_t x = 300000 + random.below(400000), y = 5000000 + random.below(900000);
  uint64_t kind = random.below(100);
  if (kind == 0) return id + ",POLYGON EMPTY";
  if (kind == 1) return id + ",\"POLYGON((" + std::to_string(x) + " " + std::to_string(y) + ",1 2,3 4))\"";  // not closed
  if (kind < 20) {
    std::string outer = ring(random, x, y, 400, 4 + random.below(30), false);
    std::string hole = ring(random, x + 300, y + 300, 50, 3 + random.below(8), false);
    std::string other = ring(random, x + 2000, y, 200, 3 + random.below(20), false);
    return id + ",\"MULTIPOLYGON((" + outer + "," + hole + "),(" + other + "))\"";
  }
  bool z = kind < 25;
  uint64_t side = 100 + random.below(900);
  uint64_t points = 3 + random.below(60);
  return id + ",\"POLYGON" + (z ? " Z " : "") + "(" + ring(random, x, y, side, points, z) + ")\"";
}

std::string contour(Random& random, uint64_t n) {
  std::string text = random.below(50) == 0 ? std::string("# block ") + std::to_string(n) + "\n" : "";
  uint64_t x = 300000 + random.below(400000), y = 5000000 + random.below(900000);
  uint64_t points = 1 + random.below(80);
  std::string id = std::string(" P") + std::to_string(n) + "\n";
  for (uint64_t i = 0; i < points; ++i) {
    std::string px = metres(random, x + random.below(1000));
    if (random.below(200000) == 0) px += "x";  // a number out of the syntax
    text += px + " " + metres(random, y + random.below(1000)) + id;
  }
  return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[1], "wkt") != 0 && strcmp(argv[1], "points") != 0)) {
    fprintf(stderr, "usage: make_split_input wkt|points BYTES\n");
    return 2;
  }
  bool wkt = strcmp(argv[1], "wkt") == 0;
  uint64_t size = strtoull(argv[2], nullptr, 10);
  Random random;
  std::string text = wkt ? "id,wkt\n" : "x y id\n";
  uint64_t written = 0;
  for (uint64_t n = 1; written < size; ++n) {
    text += wkt ? feature(random, n) + "\n" : contour(random, n);
    if (text.size() >= (1 << 20)) {
      written += fwrite(text.data(), 1, text.size(), stdout);
      text.clear();
    }
  }
  written += fwrite(text.data(), 1, text.size(), stdout);
  return fflush(stdout) == 0 ? 0 : 1;
}
