// End to end: the built calculator run through real pipes, a pseudo-terminal
// and broken or full standard streams, checked byte for byte.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "program.h"
#include "report.h"

namespace {

const std::string count_prompt = "Enter the number of points in the collapse of a contour:\r\n";

std::string point_prompt(char axis, unsigned k) {
  return std::string("Enter the ") + axis + " coordinate of point " + std::to_string(k) +
         " in the collapse of a contour: \r\n";
}

// Everything written up to and including the prompts of `points` points.
std::string prompts(unsigned points) {
  std::string text = count_prompt + "\r\n\r\n";
  for (unsigned k = 1; k <= points; ++k)
    text += point_prompt('X', k) + point_prompt('Y', k) + "\r\n\r\n";
  return text;
}

std::string transcript(unsigned points, const std::string& field) {
  return prompts(points) + "\r\nThe area of a contour is:" + field +
         "ha\r\n\r\n\r\n\r\n\r\n*Press Enter to exit*\r\n";
}

// Input for `points` points at (0, 0).
std::string zero_points(unsigned points) {
  std::string input;
  for (unsigned i = 0; i < 2 * points; ++i) input += "0\n";
  return input;
}

Report report_of(const std::string& err) { return parse_report(err, program_module_name()); }

const std::string square = "4\n0\n0\n100\n0\n100\n100\n0\n100\n\n";
const std::string square_transcript =
    "Enter the number of points in the collapse of a contour:\r\n"
    "\r\n"
    "\r\n"
    "Enter the X coordinate of point 1 in the collapse of a contour: \r\n"
    "Enter the Y coordinate of point 1 in the collapse of a contour: \r\n"
    "\r\n"
    "\r\n"
    "Enter the X coordinate of point 2 in the collapse of a contour: \r\n"
    "Enter the Y coordinate of point 2 in the collapse of a contour: \r\n"
    "\r\n"
    "\r\n"
    "Enter the X coordinate of point 3 in the collapse of a contour: \r\n"
    "Enter the Y coordinate of point 3 in the collapse of a contour: \r\n"
    "\r\n"
    "\r\n"
    "Enter the X coordinate of point 4 in the collapse of a contour: \r\n"
    "Enter the Y coordinate of point 4 in the collapse of a contour: \r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "The area of a contour is:   1.00000ha\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "*Press Enter to exit*\r\n";

TEST(Dialogue, HundredMetreSquare) {
  Outcome run = run_program(square);
  EXPECT_EQ(run.out, square_transcript);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Dialogue, HundredMetreSquareReversed) {
  std::string reversed = square_transcript;
  reversed.replace(reversed.find("   1.00000ha"), 12, "  -1.00000ha");
  Outcome run = run_program("4\n0\n100\n100\n100\n100\n0\n0\n0\n\n");
  EXPECT_EQ(run.out, reversed);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// A parcel whose last digit comes out one higher when the arithmetic runs
// with a 53-bit significand (the x87 default on some systems) instead of 64.
TEST(Dialogue, AreaCarriedInExtendedPrecision) {
  Outcome run = run_program("3\n39093.518\n9530.917\n58680.030\n17013.461\n"
                            "89201.490\n59854.231\n\n");
  EXPECT_EQ(run.out, transcript(3, "30536.15441"));
  EXPECT_EQ(run.status, 0);
}

TEST(Dialogue, InputLayoutsThatReadTheSame) {
  const char* inputs[] = {
      // CR LF line ends
      "4\r\n0\r\n0\r\n100\r\n0\r\n100\r\n100\r\n0\r\n100\r\n\r\n",
      // blank lines, blanks, tabs and control bytes before a number
      "\n\n4\n \t\n0\n\n\n  0\n\x01\x1f 100\n0\n100\n100\n0\n100\n\n",
      // only the first number on a line counts
      "4 9\n0 7\n0 5, and more\n100 5 6\n0\n100\n100\n0\n100\n\n",
      // a lone CR ends a number but not the line
      "4\r3\n0\r9\n0\n100\n0\n100\n100\n0\n100\n\n",
      // text on the closing line, and a last line without a line break
      "4\n0\n0\n100\n0\n100\n100\n0\n100\nbye now",
      "4\n0\n0\n100\n0\n100\n100\n0\n100",
      // a byte 26 ends the input: the closing pause returns at once
      "4\n0\n0\n100\n0\n100\n100\n0\n100\x1a\n5\n",
  };
  for (const char* input : inputs) {
    Outcome run = run_program(input);
    EXPECT_EQ(run.out, square_transcript) << input;
    EXPECT_EQ(run.err, "") << input;
    EXPECT_EQ(run.status, 0) << input;
  }
}

TEST(Dialogue, CountForms) {
  struct Case {
    const char* count;
    unsigned points;
  };
  const Case cases[] = {
      {"0", 0},     {"-0", 0},    {"+2", 2},   {"1", 1},     {"$10", 16},
      {"0x1F", 31}, {"x0a", 10},  {"3 4", 3},  {"255", 255}, {"$FF", 255},
      {"00000000000000000000000000000002", 2},  // 32 bytes, the longest run
  };
  for (const Case& c : cases) {
    Outcome run = run_program(std::string(c.count) + "\n" + zero_points(c.points) + "\n");
    EXPECT_EQ(run.out, transcript(c.points, "  -0.00000")) << c.count;
    EXPECT_EQ(run.status, 0) << c.count;
  }
}

TEST(Dialogue, CoordinateForms) {
  // The contour (0, 0), (a, 0), (0, 20000) has an area of a hectares.
  struct Case {
    const char* a;
    const char* field;
  };
  const Case cases[] = {
      {"5", "   5.00000"},   {"5.", "   5.00000"},   {".5", "   0.50000"},
      {"e5", "  -0.00000"},  {"5E+03", "5000.00000"}, {"-1.5", "  -1.50000"},
      {"1e-5", "   0.00001"}, {"0.000015", "   0.00002"},
      {"0000000000000000000000000000000000000000000000000000000000000005", "   5.00000"},
  };
  for (const Case& c : cases) {
    Outcome run = run_program(std::string("3\n0\n0\n") + c.a + "\n0\n0\n20000\n\n");
    EXPECT_EQ(run.out, transcript(3, c.field)) << c.a;
    EXPECT_EQ(run.status, 0) << c.a;
  }
}

TEST(Dialogue, InfiniteArea) {
  Outcome run = run_program("4\n1e9999\n1\n0\n1\n0\n1\n0\n-1\n\n");
  EXPECT_EQ(run.out, transcript(4, "      +Inf"));
  EXPECT_EQ(run.status, 0);
}

struct FailureCase {
  const char* name;
  std::string input;
  std::string out;  // exactly what stands on standard output
  const char* class_name;
  const char* message;
};

const FailureCase failures[] = {
    {"letters for the count", "abc\n", count_prompt, "EInOutError", "Invalid numeric input."},
    {"count 300", "300\n", count_prompt, "EInOutError", "Invalid numeric input."},
    {"count 256", "256\n", count_prompt, "EInOutError", "Invalid numeric input."},
    {"count -1", "-1\n", count_prompt, "EInOutError", "Invalid numeric input."},
    {"count $FFFFFFFF", "$FFFFFFFF\n", count_prompt, "EInOutError", "Invalid numeric input."},
    {"count of 33 bytes", std::string(32, '0') + "5\n", count_prompt, "EInOutError",
     "Invalid numeric input."},
    {"comma in X", "1\n1,5\n", prompts(0) + point_prompt('X', 1), "EInOutError",
     "Invalid numeric input."},
    {"trailing letters in Y", "1\n0\n5abc\n", prompts(0) + point_prompt('X', 1) + point_prompt('Y', 1),
     "EInOutError", "Invalid numeric input."},
    {"coordinate of 65 bytes", "1\n" + std::string(64, '0') + "5\n",
     prompts(0) + point_prompt('X', 1), "EInOutError", "Invalid numeric input."},
    {"no input at all", "", count_prompt, "EInOutError", "Read beyond end of file."},
    {"input ends before X", "2\n", prompts(0) + point_prompt('X', 1), "EInOutError",
     "Read beyond end of file."},
    {"input ends before Y", "2\n1\n2\n3\n\n\n", prompts(1) + point_prompt('X', 2) + point_prompt('Y', 2),
     "EInOutError", "Read beyond end of file."},
    {"byte 26 before Y", "1\n3\x1a\n4\n", prompts(0) + point_prompt('X', 1) + point_prompt('Y', 1),
     "EInOutError", "Read beyond end of file."},
    {"X beyond the double range", "1\n1e400\n", prompts(0) + point_prompt('X', 1), "EOverflow",
     "Floating point overflow."},
    {"Y beyond the extended range", "1\n0\n-1e4933\n",
     prompts(0) + point_prompt('X', 1) + point_prompt('Y', 1), "EOverflow", "Floating point overflow."},
    {"Product overflow", "3\n1e200\n1e200\n-1e200\n1e200\n0\n0\n", prompts(3), "EOverflow",
     "Floating point overflow."},
    {"infinity times zero", "3\n1e9999\n0\n0\n0\n0\n0\n", prompts(3), "EInvalidOp",
     "Invalid floating point operation."},
};

TEST(Dialogue, FailuresEndWithTheReport) {
  for (const FailureCase& c : failures) {
    Outcome run = run_program(c.input);
    EXPECT_EQ(run.out, c.out) << c.name;
    Report report = report_of(run.err);
    EXPECT_EQ(report.class_name, c.class_name) << c.name;
    EXPECT_EQ(report.message, c.message) << c.name;
    EXPECT_EQ(run.status, 1) << c.name;
  }
}

TEST(Dialogue, LocationNamesTheFailingStatement) {
  // Same statement: same location, on every run and for every cause.
  std::string invalid_count = report_of(run_program("abc\n").err).location;
  EXPECT_EQ(report_of(run_program("abc\n").err).location, invalid_count);
  EXPECT_EQ(report_of(run_program("").err).location, invalid_count);
  EXPECT_EQ(report_of(run_program("1\n").err).location,
            report_of(run_program("2\n0\n0\nx\n").err).location);  // the X check, twice

  // Different statements: different locations.
  const std::string inputs[] = {
      "abc\n",                          // count check
      "1\nx\n",                         // X check
      "1\n0\nx\n",                      // Y check
      "1\n1e400\n",                     // X store
      "1\n0\n1e400\n",                  // Y store
      "1\n1e5000\n",                    // X read
      "3\n1e200\n1e200\n-1e200\n1e200\n0\n0\n",  // Product store
      "3\n1e9999\n1\n0\n1\n1e9999\n1\n",         // Difference store
  };
  std::set<std::string> locations;
  for (const std::string& input : inputs) locations.insert(report_of(run_program(input).err).location);
  EXPECT_EQ(locations.size(), std::size(inputs));
}

// Wine gives a closed descriptor to the next file it opens itself, so under
// Wine the program never meets a missing standard handle.
constexpr const char* wine_reuses_closed_descriptors =
    "under Wine a closed standard descriptor is reused by Wine's own files";
// Node opens /dev/null in place of a closed standard descriptor before the
// program starts, so under node it meets an open, empty one instead.
constexpr const char* node_reopens_closed_descriptors =
    "node gives a closed standard descriptor /dev/null before the program starts";

TEST(Dialogue, StandardInputClosed) {
  if (program_runs_under_wine()) GTEST_SKIP() << wine_reuses_closed_descriptors;
  if (program_runs_under_node()) GTEST_SKIP() << node_reopens_closed_descriptors;
  Outcome run = run_program("", InputSetup::Closed);
  EXPECT_EQ(run.out, count_prompt);
  EXPECT_EQ(report_of(run.err).message, "I/O error 104.");
  EXPECT_EQ(run.status, 1);
}

TEST(Dialogue, StandardOutputClosed) {
  if (program_runs_under_wine()) GTEST_SKIP() << wine_reuses_closed_descriptors;
  if (program_runs_under_node()) GTEST_SKIP() << node_reopens_closed_descriptors;
  Outcome run = run_program(square, InputSetup::Pipe, OutputSetup::Closed);
  Report report = report_of(run.err);
  EXPECT_EQ(report.class_name, "EInOutError");
  EXPECT_EQ(report.message, "I/O error 105.");
  EXPECT_EQ(run.status, 1);
}

TEST(Dialogue, StandardOutputOnAFullDisk) {
  Outcome run = run_program(square, InputSetup::Pipe, OutputSetup::DevFull);
  EXPECT_EQ(report_of(run.err).message, "I/O error 112.");
  EXPECT_EQ(run.status, 1);
}

TEST(Dialogue, OutputLostAtTheEndIsAFailure) {
  // Count 0 writes 134 bytes: the first 128 fill the buffer and reach the
  // file, the last 6 are written out at the end and fail.
  // Windows knows no file-size limit: Wine reports the write beyond it as a
  // general failure (31).
  Outcome run = run_program("0\n\n", InputSetup::Pipe, OutputSetup::FileOf128Bytes);
  EXPECT_EQ(run.out, transcript(0, "  -0.00000").substr(0, 128));
  EXPECT_EQ(report_of(run.err).message,
            program_runs_under_wine() ? "I/O error 31." : "I/O error 112.");
  EXPECT_EQ(run.status, 1);
}

TEST(Dialogue, ReaderClosesThePipeEarly) {
  Session session(false);
  session.send("4\n");
  // The count prompt, two empty lines and the first X prompt fill the buffer.
  EXPECT_EQ(session.receive(5000, 128), prompts(0) + point_prompt('X', 1));
  session.close_output();
  session.send(square.substr(2));
  Outcome run = session.finish();
  // Windows says "the pipe is being closed" (232); Wine says "no process is
  // on the other end of the pipe" (233).
  EXPECT_EQ(report_of(run.err).message,
            program_runs_under_wine() ? "I/O error 233." : "I/O error 232.");
  EXPECT_EQ(run.status, 1);
}

// What a terminal shows of the bytes. Under Wine the console is drawn by
// Wine itself, which adds cursor and erase-line escape sequences and drops
// the blanks at line ends; elsewhere the terminal gets the program's bytes.
std::string shown(const std::string& bytes) {
  if (!program_runs_under_wine()) return bytes;
  static const std::regex escapes("\x1B\\[[?0-9;]*[A-Za-z]");
  static const std::regex trailing_blanks(" +\r\n");
  return std::regex_replace(std::regex_replace(bytes, escapes, ""), trailing_blanks, "\r\n");
}

// Receives until what is shown is as long as what is expected to be shown.
std::string receive_shown(Session& session, const std::string& expected) {
  std::string text;
  for (int i = 0; i < 50 && shown(text).size() < shown(expected).size(); ++i)
    text += session.receive(100, 1);
  return shown(text);
}

TEST(Dialogue, TerminalShowsEachPromptBeforeWaiting) {
  Session session(true);
  EXPECT_EQ(receive_shown(session, count_prompt), shown(count_prompt));
  session.send("1\n");
  std::string x = "\r\n\r\n" + point_prompt('X', 1);
  EXPECT_EQ(receive_shown(session, x), shown(x));
  session.send("3\n");
  EXPECT_EQ(receive_shown(session, point_prompt('Y', 1)), shown(point_prompt('Y', 1)));
  session.send("4\n\n");
  Outcome run = session.finish();
  EXPECT_EQ(shown(run.out), shown(transcript(1, "  -0.00000").substr(prompts(1).size() - 4)));
  EXPECT_EQ(run.status, 0);
}

TEST(Dialogue, PipeGetsOutputOnlyInFullBuffers) {
  Session session(false);
  EXPECT_EQ(session.receive(300), "");  // the count prompt waits in the buffer
  session.send("2\n");
  std::string first = session.receive(5000, 128);
  EXPECT_EQ(first, transcript(2, "  -0.00000").substr(0, 128));
  EXPECT_EQ(session.receive(300), "");  // the rest waits for the next 128 bytes
  session.send("1\n2\n3\n4\n\n");
  Outcome run = session.finish();
  EXPECT_EQ(first + run.out, transcript(2, "  -0.00000"));
  EXPECT_EQ(run.status, 0);
}

}  // namespace
