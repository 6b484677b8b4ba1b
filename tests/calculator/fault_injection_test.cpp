// Fault injection: the whole dialogue run in-process against an in-memory
// console that splits reads and writes, and fails a read or a write at every
// point of a run. Each run ends normally with the same output as an
// undisturbed run, or in the report of the failure with exactly the output
// accepted before it: nothing lost, nothing written twice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "memory_platform.h"
#include "report.h"

namespace {

const std::string square = "4\n0\n0\n100\n0\n100\n100\n0\n100\n\n";

// Inputs that end each way a run can end.
const std::string inputs[] = {
    square,
    "3\r\n0\r\n0\r\n10\r\n0\r\n0\r\n10\r\n",  // cut short before the last Enter
    "2\n1\n2\n3\nfour\n",                      // invalid numeric input
    "1\n5\n",                                  // input ends before a number
    "2\n1e4000\n",                             // floating-point overflow
    "2\n1e308\n1e308\n-1e308\n1e308\n\n",      // overflow in the area
    "1\n7\n\x1a" "8\n",                        // byte 26 ends the input
    "",
};

Report report_of(const std::string& err) { return parse_report(err, "contour-area"); }

void expect_same_run(const MemoryRun& run, const MemoryRun& undisturbed) {
  EXPECT_EQ(run.status, undisturbed.status);
  EXPECT_EQ(run.out, undisturbed.out);
  EXPECT_EQ(run.err, undisturbed.err);
  EXPECT_EQ(run.reads_after_end, 0u);
}

TEST(FaultInjection, SplitReadsAndWritesChangeNothing) {
  for (const std::string& input : inputs) {
    for (bool terminal : {false, true}) {
      MemoryConsole console{.input = input, .output_is_terminal = terminal};
      MemoryRun undisturbed = run_in_memory(console);
      for (size_t chunk : {1, 2, 7, 127, 128, 129}) {
        SCOPED_TRACE(testing::Message() << "input [" << input << "] terminal " << terminal
                                        << " chunk " << chunk);
        MemoryConsole reads = console;
        reads.read_chunk = chunk;
        expect_same_run(run_in_memory(reads), undisturbed);
        MemoryConsole writes = console;
        writes.write_chunk = chunk;
        expect_same_run(run_in_memory(writes), undisturbed);
      }
    }
  }
}

// Output fails after every possible number of bytes. On a terminal each
// statement writes its own line, so every statement that writes meets a
// failure and reports it at its own place: the first prompt, the two blank
// lines after the count, the X and Y prompts and the two blank lines of a
// point, the blank line and the area line, the four blank lines and the
// closing prompt. Through a pipe, the failure comes wherever a full buffer
// or the final flush is written. Returns the places the failures are
// reported at.
std::set<std::string> write_failure_locations(bool terminal) {
  MemoryConsole console{.input = square, .output_is_terminal = terminal};
  const std::string full = run_in_memory(console).out;
  std::set<std::string> locations;
  for (size_t limit = 0; limit < full.size(); ++limit) {
    SCOPED_TRACE(testing::Message() << "terminal " << terminal << " limit " << limit);
    MemoryConsole failing = console;
    failing.output_limit = limit;
    failing.write_chunk = 5;  // each fault also meets a write already split
    MemoryRun run = run_in_memory(failing);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, full.substr(0, limit));
    Report report = report_of(run.err);
    EXPECT_EQ(report.class_name, "EInOutError");
    EXPECT_EQ(report.message, "I/O error 112.");
    locations.insert(report.location);
  }
  return locations;
}

TEST(FaultInjection, WriteFailingAfterEveryByte) {
  write_failure_locations(false);
  EXPECT_EQ(write_failure_locations(true).size(), 14u);
}

// Each read call in turn fails, with input delivered a byte at a time so
// that every reading statement meets a failure: the count, X, Y and the
// closing Enter. Returns the places the failures are reported at.
std::set<std::string> read_failure_locations() {
  MemoryConsole console{.input = square, .read_chunk = 1};
  MemoryRun full = run_in_memory(console);
  EXPECT_EQ(full.status, 0);
  std::set<std::string> locations;
  for (size_t failing = 0; failing < full.reads; ++failing) {
    SCOPED_TRACE(testing::Message() << "failing read " << failing);
    MemoryConsole faulty = console;
    faulty.failing_read = failing;
    faulty.read_error = 30;
    MemoryRun run = run_in_memory(faulty);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.reads, failing + 1) << "no read after a failed one";
    EXPECT_EQ(full.out.compare(0, run.out.size(), run.out), 0) << "output is a prefix";
    Report report = report_of(run.err);
    EXPECT_EQ(report.class_name, "EInOutError");
    EXPECT_EQ(report.message, "I/O error 30.");
    locations.insert(report.location);
  }
  return locations;
}

TEST(FaultInjection, ReadFailingAtEveryCall) { EXPECT_EQ(read_failure_locations().size(), 4u); }

// Every console statement's failure is reported at its own check: with a
// check missing, the failure would be reported by the next one, the place of
// another statement. The 4 reading and 14 writing statements and the final
// flush (met only through a pipe) give 19 places.
TEST(FaultInjection, EveryStatementReportsAtItsOwnPlace) {
  std::set<std::string> places = write_failure_locations(true);
  for (const std::set<std::string>& more : {write_failure_locations(false), read_failure_locations()})
    places.insert(more.begin(), more.end());
  EXPECT_EQ(places.size(), 19u);
}

// A write that reports success but takes no byte would be retried forever:
// it is a write fault instead.
TEST(FaultInjection, WriteThatMakesNoProgress) {
  MemoryRun run = run_in_memory({.input = square, .write_chunk = 0});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(report_of(run.err).message, "I/O error 29.");
}

TEST(FaultInjection, StreamsThatAreNotOpen) {
  MemoryRun no_input = run_in_memory({.input = square, .input_open = false});
  EXPECT_EQ(no_input.status, 1);
  EXPECT_EQ(report_of(no_input.err).message, "I/O error 104.");
  EXPECT_EQ(no_input.reads, 0u);

  MemoryRun no_output = run_in_memory({.input = square, .output_open = false});
  EXPECT_EQ(no_output.status, 1);
  EXPECT_EQ(report_of(no_output.err).message, "I/O error 105.");
  EXPECT_EQ(no_output.out, "");
  EXPECT_EQ(no_output.reads, 0u) << "the first prompt fails before any read";
}

}  // namespace
