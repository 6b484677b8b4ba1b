// hot_paths.cpp - the three steps a run repeats: reading a real, computing
// the area of 255 points, writing the area's text.
#include <benchmark/benchmark.h>

#include <cstring>

#include "area.h"
#include "read_number.h"
#include "write_number.h"

namespace {

// Coordinates as a surveyor types them: metres with three decimals.
constexpr const char* coordinates[] = {
    "-3656.358", "3474.337", "12.5", "4999.999", "-0.125", "100", "7.25E+02",
};

void ReadReal(benchmark::State& state) {
  Extended::start();
  size_t i = 0;
  for (auto _ : state) {
    const char* run = coordinates[i++ % std::size(coordinates)];
    benchmark::DoNotOptimize(parse_real(run, strlen(run)));
  }
}
BENCHMARK(ReadReal);

void AreaOf255Points(benchmark::State& state) {
  Extended::start();
  PointCount = 255;
  for (unsigned k = 0; k < 255; ++k) {  // a star-shaped polygon
    XTable[k] = 1000.0 + (k % 7) * 13.125 + k;
    YTable[k] = 2000.0 - (k % 5) * 21.5 + k * 0.75;
  }
  for (auto _ : state) benchmark::DoNotOptimize(compute_area());
}
BENCHMARK(AreaOf255Points);

void WriteArea(benchmark::State& state) {
  Extended::start();
  const Extended areas[] = {Extended(1.0), Extended(-1234.56789), Extended(0.00001),
                            Extended(98765.4321), Extended(1e30)};
  char text[real_text_max];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_real(areas[i++ % std::size(areas)], text));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(WriteArea);

}  // namespace

BENCHMARK_MAIN();
