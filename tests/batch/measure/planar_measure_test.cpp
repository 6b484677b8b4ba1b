// The planar measure: the roles of rings, faults and where they lie, and the
// areas of coordinates in feet against exact arithmetic.
#include "planar_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "file_reader.h"
#include "write_number.h"

namespace {

struct Recorder final : Sink {
  std::vector<Contour> contours;   // their ids, views valid only in the call, apart:
  std::vector<std::string> ids;
  std::vector<std::string> texts;  // the hectares' text, or the fault's
  void contour(const Contour& c) override {
    contours.push_back(c);
    ids.emplace_back(c.id);
    char text[real_text_max];
    std::string field(text, format_real(c.hectares, text));
    texts.push_back(c.fault != Fault::None ? fault_text(c.fault)
                                           : field.substr(field.find_first_not_of(' ')));
  }
  void file_fault(std::string_view) override { ADD_FAILURE() << "a file fault"; }
  void note(std::string_view) override {}
};

struct Ring {
  Role role;
  std::vector<std::pair<double, double>> points;
};

// One contour of those rings through a measure in the units.
Recorder measure(const std::vector<Ring>& rings, Units units = Units::Metres) {
  Extended::start();
  Recorder recorder;
  PlanarMeasure measure(recorder, units);
  measure.begin(true, "c", 7);
  uint64_t points = 0;
  for (const Ring& ring : rings) {
    for (auto [x, y] : ring.points) measure.point(x, y);
    points += ring.points.size();
    measure.ring(ring.role);
  }
  measure.end(points);
  return recorder;
}

const std::vector<std::pair<double, double>> square_ccw = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const std::vector<std::pair<double, double>> square_cw = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
auto closed(std::vector<std::pair<double, double>> points) {
  points.push_back(points.front());
  return points;
}

TEST(PlanarMeasure, RolesOfRings) {
  const struct {
    const char* name;
    std::vector<Ring> rings;
    const char* hectares;
  } cases[] = {
      {"a contour keeps its sign", {{Role::Contour, square_cw}}, "-1.00000"},
      {"and its minus zero", {{Role::Contour, {{5, 5}}}}, "-0.00000"},
      {"an outer ring's closing point is dropped, its sign too",
       {{Role::Outer, closed(square_cw)}}, "1.00000"},
      {"a hole subtracts its magnitude, whichever its direction",
       {{Role::Outer, closed(square_ccw)},
        {Role::Hole, closed({{10, 10}, {20, 10}, {20, 20}, {10, 20}})},
        {Role::Hole, closed({{30, 30}, {30, 40}, {40, 40}, {40, 30}})}},
       "0.98000"},
      {"two outer rings add up", {{Role::Outer, closed(square_ccw)}, {Role::Outer, closed(square_cw)}},
       "2.00000"},
      {"no ring: plus zero", {}, "0.00000"},
  };
  for (const auto& c : cases) EXPECT_EQ(measure(c.rings).texts, std::vector<std::string>{c.hectares}) << c.name;
}

TEST(PlanarMeasure, AFaultOfTheAreaEndsTheContourAtItsFirstLine) {
  Recorder r = measure({{Role::Outer, closed(square_ccw)},
                        {Role::Outer, closed({{0, 0}, {1e200, 1e200}, {-1e200, 1e200}})},
                        {Role::Outer, closed(square_ccw)}});
  ASSERT_EQ(r.contours.size(), 1u);
  EXPECT_EQ(r.contours[0].fault, Fault::FloatingPointOverflow);
  EXPECT_EQ(r.contours[0].line, 7u);
  // The turning points of the rings up to the one at fault: 4 and 3.
  EXPECT_EQ(r.contours[0].points, 7u);
  EXPECT_EQ(r.ids[0], "c");
}

// The reader's fault stands at its line, unless a ring handed on before it
// failed: a reader that goes on reading after such a ring gives the same
// result as one that stops there.
TEST(PlanarMeasure, TheReadersFaultStandsUnlessARingBeforeItFailed) {
  const struct {
    const char* name;
    double big;  // the ring's X: 1e308 overflows
    Fault fault;
    uint64_t line, points;
  } cases[] = {
      {"a ring of an area", 1, Fault::TooManyPoints, 5, 9},
      {"a ring that overflows", 1e308, Fault::FloatingPointOverflow, 3, 3},
  };
  for (const auto& c : cases) {
    Extended::start();
    Recorder recorder;
    PlanarMeasure m(recorder, Units::Metres);
    m.begin(false, {}, 3);
    m.point(c.big, 0);
    m.point(-c.big, 0);
    m.point(0, 1);
    m.ring(Role::Contour);
    m.point(1, 1);  // read on, then its fault
    m.end(9, Fault::TooManyPoints, 5);
    m.begin(false, {}, 9);
    m.end(0);
    ASSERT_EQ(recorder.contours.size(), 2u) << c.name;
    EXPECT_EQ(recorder.contours[0].fault, c.fault) << c.name;
    EXPECT_EQ(recorder.contours[0].line, c.line) << c.name;
    EXPECT_EQ(recorder.contours[0].points, c.points) << c.name;
    EXPECT_EQ(recorder.contours[1].fault, Fault::None) << c.name;  // the next starts afresh
    EXPECT_EQ(recorder.contours[1].ordinal, 2u) << c.name;
    EXPECT_EQ(recorder.texts[1], "0.00000") << c.name;
  }
}

// Random contours of coordinates in feet with 0 to 2 decimals, read as a
// point list and as WKT in feet and US survey feet: the hectares printed
// must be the exact area of the coordinates as written, times the square
// metres of a square foot, rounded to 5 decimals, but for a value within one
// part in 10^12 of a rounding boundary. Exact arithmetic in 64-bit integers:
// coordinates below 2^15 units of their last decimal, at most 20 points.
TEST(PlanarMeasure, FeetAreTheExactAreaTimesTheFactor) {
  const char* seed_text = std::getenv("CONTOUR_AREAS_SEED");
  uint64_t seed = seed_text ? std::strtoull(seed_text, nullptr, 10) : std::random_device{}();
  SCOPED_TRACE("CONTOUR_AREAS_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);
  auto below = [&](uint64_t n) { return static_cast<int64_t>(random() % n); };

  struct Case {
    std::vector<int64_t> x, y;
    int decimals;
  };
  std::vector<Case> cases;
  std::string points, wkt;
  for (int k = 0; k < 300; ++k) {
    Case c;
    c.decimals = static_cast<int>(below(3));
    size_t n = 3 + static_cast<size_t>(below(18));
    int64_t scale = 1 + below(32768);
    for (size_t i = 0; i < n; ++i) {
      c.x.push_back(below(2 * scale + 1) - scale);
      c.y.push_back(below(2 * scale + 1) - scale);
    }
    auto text = [&](int64_t v) {
      std::string digits = std::to_string(std::llabs(v));
      size_t decimals = static_cast<size_t>(c.decimals);
      if (decimals > 0) {
        if (digits.size() <= decimals) digits = std::string(decimals + 1 - digits.size(), '0') + digits;
        digits = digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
      }
      return (v < 0 ? "-" : "") + digits;
    };
    wkt += "POLYGON((";
    for (size_t i = 0; i <= n; ++i) {
      std::string pair = text(c.x[i % n]) + " " + text(c.y[i % n]);
      if (i < n) points += pair + "\n";
      wkt += pair + (i < n ? "," : "))\n");
    }
    points += "\n";
    cases.push_back(c);
  }

  for (Units units : {Units::Feet, Units::UsSurveyFeet}) {
    for (bool as_wkt : {false, true}) {
      Extended::start();
      Recorder recorder;
      PlanarMeasure m(recorder, units);
      ReadOptions options;
      FileReader reader(options, [&](const Layout&) -> Measure& { return m; }, recorder);
      const std::string& file = as_wkt ? wkt : points;
      for (size_t start = 0; start < file.size();) {
        size_t lf = file.find('\n', start);
        reader.line(std::string_view(file).substr(start, lf - start));
        start = lf + 1;
      }
      reader.finish();
      ASSERT_EQ(recorder.texts.size(), cases.size());
      int checked = 0;
      for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        size_t n = c.x.size();
        int64_t twice = 0;  // twice the area, in units of the last decimal squared
        for (size_t i = 0; i < n; ++i)
          twice += c.y[i] * (c.x[(i + n - 1) % n] - c.x[(i + 1) % n]);
        if (as_wkt) twice = std::llabs(twice);
        // The hectares in units of the fifth decimal: numerator / denominator.
        int64_t ten_to_the_decimals = c.decimals == 0 ? 1 : c.decimals == 1 ? 100 : 10000;
        int64_t numerator = units == Units::Feet ? twice * 9290304 : twice * 14400000;
        int64_t denominator = units == Units::Feet ? 2 * ten_to_the_decimals * 10000000
                                                   : 2 * ten_to_the_decimals * 15499969;
        int64_t magnitude = std::llabs(numerator);
        int64_t whole = magnitude / denominator, rest = magnitude % denominator;
        double off = std::fabs(2.0 * static_cast<double>(rest) - static_cast<double>(denominator));
        if (off < 2e-12 * static_cast<double>(magnitude)) continue;  // at a rounding boundary
        int64_t rounded = whole + (2 * rest > denominator);
        char expected[48];
        snprintf(expected, sizeof expected, "%s%lld.%05lld",
                 numerator < 0 || (numerator == 0 && !as_wkt) ? "-" : "",
                 static_cast<long long>(rounded / 100000), static_cast<long long>(rounded % 100000));
        EXPECT_EQ(recorder.texts[k], expected) << (as_wkt ? "WKT " : "points ") << k;
        ++checked;
      }
      EXPECT_GT(checked, 250);
    }
  }
}

}  // namespace
