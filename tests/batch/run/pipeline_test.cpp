// The pipeline: contours computed on its threads come out in the order they
// went in, with what was said between them, as one thread gives them, file
// after file; and a full block goes to the threads before the reading ends.
#include "pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "planar_measure.h"
#include "write_number.h"

namespace {

// Everything a sink is given, in one sequence.
struct Sequence final : Sink {
  std::vector<std::string> items;
  std::atomic<size_t> contours{0};
  void contour(const Contour& c) override {
    char text[real_text_max];
    std::string hectares(text, format_real(c.hectares, text));
    items.push_back(std::string(c.id) + " #" + std::to_string(c.ordinal) + " " +
                    std::to_string(c.points) + " " +
                    (c.fault != Fault::None ? fault_text(c.fault) : hectares) + " @" +
                    std::to_string(c.line));
    ++contours;
  }
  void file_fault(std::string_view message) override { items.push_back("fault " + std::string(message)); }
  void note(std::string_view message) override { items.push_back("note " + std::string(message)); }
  void layer(std::string_view name, bool prefix_ids) override {
    items.push_back("layer " + std::string(name) + (prefix_ids ? " ids" : ""));
  }
};

// Contours of 3 to 9 points, one in 7 of which overflows, with a note, a
// layer and a contour already computed now and then, into the measure and
// the sink (the pipeline, or the sink itself).
void feed(Measure& measure, Sink& sink, int contours) {
  for (int k = 0; k < contours; ++k) {
    if (k % 97 == 0) sink.note("note " + std::to_string(k));
    if (k % 211 == 5) sink.layer("layer " + std::to_string(k), k % 2 == 0);
    if (k % 389 == 7) sink.file_fault("fault " + std::to_string(k));
    if (k % 113 == 9)
      sink.contour({true, "done", 0, 3, Extended::from_integer(7), 70000.0, Fault::None, 1, false});
    std::string id = "c";
    id += std::to_string(k);
    measure.begin(true, id, static_cast<uint64_t>(k) + 1);
    int points = 3 + k % 7;
    for (int i = 0; i < points; ++i) {
      double x = 1000.0 * (k % 13) + (i % 2) * (k % 50 + 1), y = 2000.0 + i * 3.5;
      measure.point(k % 7 == 3 && i == 1 ? 1e300 : x, y);
    }
    measure.ring(Role::Contour);
    measure.end(static_cast<uint64_t>(points));
  }
}

TEST(Pipeline, InInputOrderForAnyNumberOfThreads) {
  Extended::start();
  Sequence one;
  PlanarMeasure alone(one, Units::Feet);
  feed(alone, one, 20000);
  ASSERT_EQ(one.contours, 20000u + 177u);
  for (unsigned threads : {1u, 2u, 3u, 8u}) {
    // Two files through the same threads, each to its own sink.
    Sequence first, second;
    {
      Pipeline pipeline(threads, [] {});
      for (Sequence* many : {&first, &second}) {
        pipeline.hand_on_to(*many);
        PlanarMeasure measure(pipeline, Units::Feet);
        measure.measure_in(pipeline);
        feed(measure, pipeline, 20000);
        pipeline.finish();
      }
    }
    EXPECT_TRUE(first.items == one.items) << threads << " threads";
    EXPECT_TRUE(second.items == one.items) << threads << " threads, the second file";
  }
}

TEST(Pipeline, FullBlocksGoToTheThreadsBeforeTheEnd) {
  Extended::start();
  Sequence sink;
  Pipeline pipeline(2, [] {});
  pipeline.hand_on_to(sink);
  PlanarMeasure measure(pipeline, Units::Metres);
  measure.measure_in(pipeline);
  feed(measure, pipeline, 50000);  // some 300,000 points: several blocks
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (sink.contours == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GT(sink.contours, 0u);
  pipeline.finish();
  EXPECT_EQ(sink.contours, 50000u + 443u);
}

}  // namespace
