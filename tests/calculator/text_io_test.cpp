// The console layer at the edges of its buffers: a number read the same
// wherever it falls against the 128-byte reads, and integers of every length
// written in full.
#include "text_io.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_platform.h"
#include "report.h"

namespace {

// The contour (0, 0), (a, 0), (0, 20000), whose area is a hectares, with
// `blank_lines` empty lines before a: they move a across the read boundaries.
std::string contour_input(size_t blank_lines, const std::string& a) {
  return "3\n0\n0\n" + std::string(blank_lines, '\n') + a + "\n0\n0\n20000\n\n";
}

TEST(TextIo, NumberReadTheSameWhereverAReadEnds) {
  // 8 bytes, 64 bytes (the longest run a real may have) and 65.
  const std::string runs[] = {"12345.67", std::string(63, '0') + "5", std::string(64, '0') + "5"};
  for (const std::string& a : runs) {
    const MemoryRun first = run_in_memory({.input = contour_input(0, a)});
    // Past 128 + 65 blank lines, a has met the end of the first read at
    // every byte of it and of the line before it.
    for (size_t blank_lines = 1; blank_lines < 200; ++blank_lines) {
      SCOPED_TRACE(testing::Message() << a << " after " << blank_lines << " blank lines");
      const MemoryRun run = run_in_memory({.input = contour_input(blank_lines, a)});
      EXPECT_EQ(run.status, first.status);
      EXPECT_EQ(run.out, first.out);
      EXPECT_EQ(run.err, first.err);
    }
  }
  EXPECT_NE(run_in_memory({.input = contour_input(0, runs[0])}).out.find(":12345.67000ha"),
            std::string::npos);
  EXPECT_NE(run_in_memory({.input = contour_input(0, runs[1])}).out.find("   5.00000ha"),
            std::string::npos);
  MemoryRun too_long = run_in_memory({.input = contour_input(0, runs[2])});
  EXPECT_EQ(too_long.status, 1);
  EXPECT_EQ(parse_report(too_long.err, "contour-area").message, "Invalid numeric input.");
}

// A number's run is every byte above the blank, from `!` (33) on: a run
// with one in it is refused whole, not cut short before it.
TEST(TextIo, TheLowestByteAboveTheBlankBelongsToTheRun) {
  for (const std::string a : {"1!", "12345678!"}) {
    MemoryRun run = run_in_memory({.input = contour_input(0, a)});
    EXPECT_EQ(run.status, 1) << a;
    EXPECT_EQ(parse_report(run.err, "contour-area").message, "Invalid numeric input.") << a;
  }
}

// On a terminal each read brings one line, so the line feed after the last Y
// is in the buffer when the closing prompt waits for Enter: the program must
// have taken it with the Y and read the Enter line of its own. A Y followed
// by more text on its line has its line feed found by a scan, not as the
// byte right after the number.
TEST(TextIo, WaitsForEnterAtTheEndOnATerminal) {
  for (const std::string typed : {"1\n5\n6\n", "1\n5\n6 m\n"}) {
    for (bool enter : {true, false}) {
      SCOPED_TRACE(testing::Message() << "typed " << testing::PrintToString(typed)
                                      << ", Enter typed " << enter);
      MemoryConsole console{.input = typed + (enter ? "\n" : ""), .output_is_terminal = true,
                            .input_by_lines = true};
      MemoryRun run = run_in_memory(console);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.input_consumed, console.input.size());
      EXPECT_EQ(run.reads, 4u) << "a read for each line, the last for the closing Enter";
    }
  }
}

// A read that brings fewer bytes than the one before leaves that one's bytes
// in the buffer after its own: a number at the end of the shorter read must
// stop where the read does. Here the last Y, 9, comes without a line end in
// a read of its own, after the 9 bytes of "12345678\n".
TEST(TextIo, NumberEndsWithTheReadThatBringsIt) {
  const std::string input = "3\n0\n0\n5\n20000\n12345678\n9";
  MemoryRun whole = run_in_memory({.input = input});
  MemoryRun by_lines = run_in_memory({.input = input, .input_by_lines = true});
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(by_lines.reads, 7u + 1u) << "a read for each line, and one that meets the end";
  EXPECT_EQ(by_lines.status, whole.status);
  EXPECT_EQ(by_lines.out, whole.out);
}

TEST(TextIo, IntegersOfEveryLength) {
  struct Case {
    unsigned value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {9, "9"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {255, "255"},
      {999, "999"},
      {1000, "1000"},
      {9999, "9999"},
      {10000, "10000"},
      {10203, "10203"},
      {99999, "99999"},
      {100000, "100000"},
      {999999, "999999"},
      {1000000, "1000000"},
      {9999999, "9999999"},
      {10000000, "10000000"},
      {99999999, "99999999"},
      {100000000, "100000000"},
      {999999999, "999999999"},
      {1000000000, "1000000000"},
      {4294967295u, "4294967295"},
  };
  for (const Case& c : cases) {
    uint8_t out[32];
    memset(out, '#', sizeof out);
    uint8_t* end = append(out, c.value);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(end - out)), c.text);
  }
}

}  // namespace
