// contour-areas against the calculator's dialogue: random contours, each
// typed into its own dialogue and all of them read by contour-areas from one
// point list, must come out with the same digits (or the same fault).
//
// The seed is new on every run and printed with any failure;
// CONTOUR_AREAS_SEED=N repeats a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "folder.h"
#include "program.h"
#include "report.h"

namespace {

constexpr int contours = 40;  // each is a dialogue, a process of its own

// Random numbers that are the same on every platform for a seed: the
// engine's sequence is fixed by the standard, and only its raw output is used.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  uint64_t below(uint64_t n) { return engine_() % n; }
  int between(int low, int high) { return low + static_cast<int>(below(static_cast<uint64_t>(high - low + 1))); }
  bool one_in(uint64_t n) { return below(n) == 0; }
  std::string digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + below(10));
    return text;
  }

 private:
  std::mt19937_64 engine_;
};

// The order of magnitude of a contour's coordinates: mostly metres, some
// tiny or huge, a few beyond what double or the area can hold.
int random_scale(Random& random) {
  switch (random.below(10)) {
    case 0: case 1: case 2: case 3: case 4: return 0;
    case 5: case 6: case 7: return random.between(-20, 20);
    default: return random.between(-330, 310);
  }
}

// A coordinate as it may be typed: an integer, a decimal with digits on
// either side of the point or both, or a mantissa with an exponent near
// scale; with a sign or none.
std::string random_coordinate(Random& random, int scale) {
  static const char* const signs[] = {"", "", "", "-", "+"};
  std::string text = signs[random.below(5)];
  bool exponent = scale != 0 ? !random.one_in(5) : random.one_in(6);
  switch (random.below(exponent ? 2 : 4)) {
    case 0: text += random.digits(random.between(1, 7)); break;
    case 1: text += random.digits(random.between(1, 6)) + "." + random.digits(random.between(1, 4)); break;
    case 2: text += std::string(".") + random.digits(random.between(1, 5)); break;
    default: text += random.digits(random.between(1, 5)) + "."; break;
  }
  if (exponent) {
    int power = scale + random.between(-3, 3);
    text += random.one_in(2) ? "e" : "E";
    text += power < 0 ? "-" : random.one_in(2) ? "+" : "";
    if (random.one_in(4)) text += "0";
    text += std::to_string(std::abs(power));
  }
  return text;
}

struct Contour {
  std::vector<std::string> xs, ys;
};

Contour random_contour(Random& random) {
  int points = random.one_in(2) ? random.between(1, 8) : random.between(1, 255);
  int scale = random_scale(random);
  Contour contour;
  for (int i = 0; i < points; ++i) {
    contour.xs.push_back(random_coordinate(random, scale));
    contour.ys.push_back(random_coordinate(random, scale));
  }
  return contour;
}

// What contour-areas should write for the contour: the dialogue's area field
// without its padding, or the reason for the dialogue's failure report.
std::string dialogue_answer(const Contour& contour) {
  std::string input = std::to_string(contour.xs.size()) + "\n";
  for (size_t i = 0; i < contour.xs.size(); ++i) input += contour.xs[i] + "\n" + contour.ys[i] + "\n";
  Outcome run = run_program(input + "\n");
  if (run.status != 0) {
    Report report = parse_report(run.err, program_module_name());
    if (report.class_name == "EOverflow") return "Floating point overflow";
    if (report.class_name == "EInvalidOp") return "Invalid floating point operation";
    return "the dialogue failed: " + run.err;
  }
  const std::string before = "The area of a contour is:";
  size_t start = run.out.find(before);
  size_t end = run.out.find("ha\r\n", start);
  if (start == std::string::npos || end == std::string::npos) return "no area in: " + run.out;
  start += before.size();
  while (run.out[start] == ' ') ++start;
  return run.out.substr(start, end - start);
}

uint64_t seed_of_this_run() {
  const char* given = getenv("CONTOUR_AREAS_SEED");
  if (given && *given) return std::strtoull(given, nullptr, 10);
  return (static_cast<uint64_t>(std::random_device()()) << 32) | std::random_device()();
}

TEST(BatchProperty, EveryContourHasTheDialoguesDigits) {
  const uint64_t seed = seed_of_this_run();
  SCOPED_TRACE("CONTOUR_AREAS_SEED=" + std::to_string(seed));
  Random random(seed);
  std::vector<Contour> all;
  std::string file;
  for (int k = 0; k < contours; ++k) {
    all.push_back(random_contour(random));
    for (size_t i = 0; i < all.back().xs.size(); ++i)
      file += all.back().xs[i] + "\t" + all.back().ys[i] + "\n";
    file += "\n";
  }
  Folder folder;
  folder.write("points.txt", file);
  Outcome batch = run_program(contour_areas({"points.txt"}, folder.path()), "");
  ASSERT_LE(batch.status, 1) << batch.err;

  std::istringstream lines(batch.out);
  for (int k = 1; k <= contours; ++k) {
    const Contour& contour = all[static_cast<size_t>(k - 1)];
    std::string line;
    std::getline(lines, line);
    std::string expected =
        std::to_string(k) + "\t" + std::to_string(contour.xs.size()) + "\t" + dialogue_answer(contour);
    EXPECT_EQ(line, expected) << "contour " << k << ", X then Y:\n" << [&] {
      std::string points;
      for (size_t i = 0; i < contour.xs.size(); ++i) points += contour.xs[i] + "\t" + contour.ys[i] + "\n";
      return points;
    }();
  }
  std::string rest;
  EXPECT_FALSE(std::getline(lines, rest)) << "more lines than contours: " << rest;
}

}  // namespace
