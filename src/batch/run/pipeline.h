// pipeline.h - contours read and computed on several threads and handed on
// in input order.
//
// The reader's thread fills a block with contours (from a measure, which
// computes none of them then) and with what the reader says between them
// (as the pipeline is its sink); or, for the formats of lines, cuts the
// lines where contours begin, for the threads to read as the piece's
// LineSetUp says (line_piece.h): a value, never the reader itself. Full blocks, or lines, go
// to a bounded queue. The threads read the lines into blocks and compute
// each block's areas with its measure, and one more hands the blocks, in
// the order they were read, to the sink: the same calls, in the same order,
// as one thread reading and computing each contour as it ends would make.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "line_piece.h"
#include "measure.h"

class Pipeline final : public Sink, public BlockSink {
 public:
  // Starts threads that compute (one or more) and the one that hands on;
  // idle runs on that one whenever it has handed on all it could and waits
  // (to write out what it has handed on). Throws std::system_error when a
  // thread cannot start. The threads last for every file of a run.
  Pipeline(unsigned threads, std::function<void()> idle);
  // Hands on every block still to go, then ends the threads.
  ~Pipeline();

  // A file's start: what is added from now on is handed on to sink, its
  // contours numbered from 1, and its range starts empty. Everything added
  // before has been handed on (finish).
  void hand_on_to(Sink& sink);

  // A contour a measure has read (the last entry of staged), to be computed
  // by that measure.
  void add(const Block& staged, const Measure& measure) override;
  // Lines for the threads to read as set_up says, and then compute with
  // the measure: swapped for empty ones.
  void add_lines(TextLines& lines, const std::shared_ptr<const LineSetUp>& set_up,
                 const Measure& measure);
  // The contours added so far go to the threads now.
  void submit();
  // Returns once everything added so far has been handed on.
  void finish();

  // The reader's messages, in their place among the contours.
  void contour(const Contour& contour) override;
  void file_fault(std::string_view message) override;
  void note(std::string_view message) override;
  void layer(std::string_view name, bool prefix_ids) override;

  // The range of the coordinates of the lines read so far.
  const CoordinateRange& range() const { return range_; }

 private:
  struct Job {
    Block block;
    const Measure* measure = nullptr;
    TextLines lines;                     // to read first, when set_up is set
    std::shared_ptr<const LineSetUp> set_up;
    CoordinateRange range;
    bool taken = false;  // by a computing thread
    bool done = false;   // computed
  };

  void compute();
  void hand_on();
  void stop();

  Sink* sink_ = nullptr;
  std::function<void()> idle_;
  std::unique_ptr<Job> filling_;  // the reader's
  std::mutex mutex_;
  std::condition_variable work_;   // a job to compute, or the end
  std::condition_variable done_;   // a job computed, or the end
  std::condition_variable room_;   // a job handed on
  std::deque<std::unique_ptr<Job>> queue_;  // in input order
  std::vector<std::unique_ptr<Job>> spare_;
  size_t limit_;
  bool handing_on_ = false;  // not idle since it last handed a job on
  uint64_t ordinal_ = 0;     // of the last contour handed on
  CoordinateRange range_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};
