// hot_paths.cpp - the steps a run repeats: reading a real, computing the
// area of 255 points, writing the area's text; and whole dialogues of the
// whole-run inputs, in-process over the in-memory console.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "contour_state.h"
#include "memory_platform.h"
#include "read_number.h"
#include "write_number.h"

namespace {

// Coordinates as they are typed: metres with three decimals, and survey
// eastings and northings.
constexpr const char* coordinates[] = {
    "-3656.358", "3474.337",  "12.5",       "4999.999",       "-0.125",
    "100",       "7.25E+02",  "6123483.65", "512345.678",     "6.12348365E+06",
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

// The contents of a file of bench/, whose directory the build passes in.
std::string bench_file(const char* name) {
  std::string text;
  if (FILE* file = fopen((std::string(BENCH_DIR) + "/" + name).c_str(), "rb")) {
    char block[4096];
    size_t n;
    while ((n = fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
    fclose(file);
  }
  return text;
}

// From the first prompt to the exit, on a file or pipe: everything a whole
// run does but start the process and call the system.
void Dialogue(benchmark::State& state, const char* input_file) {
  MemoryConsole console;
  console.input = bench_file(input_file);
  if (console.input.empty()) {
    state.SkipWithError("input file missing");
    return;
  }
  for (auto _ : state) {
    MemoryRun run = run_in_memory(console);
    if (run.status != 0) state.SkipWithError("the dialogue failed");
    benchmark::DoNotOptimize(run);
  }
}
BENCHMARK_CAPTURE(Dialogue, parcel, "parcel-255.txt");
BENCHMARK_CAPTURE(Dialogue, survey, "survey-255.txt");

}  // namespace

BENCHMARK_MAIN();
