// pipeline.cpp - the reader's blocks through the computing threads and back
// into input order.
#include "pipeline.h"

#include <utility>

#include "extended.h"

namespace {

// A block goes to the threads once it holds this many points or entries:
// enough to make the handing over cheap beside the computing, few enough
// that the blocks in flight take little memory.
constexpr size_t block_points = 1 << 15;
constexpr size_t block_entries = 1 << 10;

}  // namespace

Pipeline::Pipeline(unsigned threads, std::function<void()> idle)
    : idle_(std::move(idle)), filling_(std::make_unique<Job>()),
      limit_(2 * size_t{threads} + 2) {
  try {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { compute(); });
    threads_.emplace_back([this] { hand_on(); });
  } catch (...) {  // a thread that cannot start: the ones started end
    stop();
    throw;
  }
}

void Pipeline::stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  done_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

Pipeline::~Pipeline() {
  finish();
  stop();
}

void Pipeline::add(const Block& staged, const Measure& measure) {
  if (filling_->measure != &measure && !filling_->block.entries.empty()) submit();
  filling_->measure = &measure;
  filling_->block.append(staged);
  if (filling_->block.xs.size() >= block_points || filling_->block.entries.size() >= block_entries)
    submit();
}

void Pipeline::add_lines(TextLines& lines, const std::shared_ptr<const LineSetUp>& set_up,
                         const Measure& measure) {
  // Nothing to read: the job being filled is left as it was, not bound to
  // the lines of a file whose measure may be gone before its next entry
  // (another file's).
  if (lines.lines.empty() && lines.text.empty()) return;
  submit();
  filling_->measure = &measure;
  filling_->set_up = set_up;
  std::swap(filling_->lines, lines);
  submit();
}

void Pipeline::submit() {
  const TextLines& lines = filling_->lines;
  if (filling_->block.entries.empty() && lines.lines.empty() && lines.text.empty()) return;
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return queue_.size() < limit_; });
  queue_.push_back(std::move(filling_));
  if (spare_.empty()) {
    filling_ = std::make_unique<Job>();
  } else {
    filling_ = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  work_.notify_one();
}

void Pipeline::hand_on_to(Sink& sink) {
  std::lock_guard lock(mutex_);
  sink_ = &sink;
  ordinal_ = 0;
  range_ = {};
}

void Pipeline::finish() {
  submit();
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return queue_.empty() && !handing_on_; });
}

void Pipeline::contour(const Contour& contour) {
  filling_->block.add(Block::Kind::Result, contour.id);
  filling_->block.entries.back().contour = contour;
}
void Pipeline::file_fault(std::string_view message) { filling_->block.add(Block::Kind::FileFault, message); }
void Pipeline::note(std::string_view message) { filling_->block.add(Block::Kind::Note, message); }
void Pipeline::layer(std::string_view name, bool prefix_ids) {
  filling_->block.add(Block::Kind::Layer, name, prefix_ids);
}

// A computing thread: the oldest job no thread has taken, each in turn. The
// extended arithmetic is set up on each thread, as a new thread's may not
// be the one the main thread set.
void Pipeline::compute() {
  Extended::start();
  std::unique_lock lock(mutex_);
  for (;;) {
    Job* job = nullptr;
    work_.wait(lock, [&] {
      for (auto& queued : queue_)
        if (!queued->taken) {
          job = queued.get();
          return true;
        }
      return stop_;
    });
    if (!job) return;
    job->taken = true;
    lock.unlock();
    if (job->set_up) read_line_piece(*job->set_up, job->lines, *job->measure, job->block, job->range);
    if (job->measure) job->measure->compute(job->block);
    lock.lock();
    job->done = true;
    done_.notify_all();
  }
}

// The thread that hands the jobs on, oldest first, each once it is
// computed; when it has handed on all it could, it runs idle.
void Pipeline::hand_on() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!queue_.empty() && queue_.front()->done) {
      handing_on_ = true;
      std::unique_ptr<Job> job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      // Lines read apart number their contours from 1.
      uint64_t base = job->set_up ? ordinal_ : 0;
      for (Block::Entry& entry : job->block.entries)
        if (entry.kind == Block::Kind::Contour) ordinal_ = entry.contour.ordinal += base;
      range_.add(job->range);
      job->block.replay(*sink_);
      job->block.clear();
      job->lines.clear();
      job->measure = nullptr;
      job->set_up.reset();
      job->range = {};
      job->taken = job->done = false;
      lock.lock();
      spare_.push_back(std::move(job));
      room_.notify_all();
    } else if (handing_on_) {
      lock.unlock();
      idle_();
      lock.lock();
      handing_on_ = false;
      room_.notify_all();
    } else if (stop_) {
      return;
    } else {
      done_.wait(lock);
    }
  }
}
