// program.h - runs a built program (the calculator, or contour-areas with
// arguments) as a child process through real pipes, a pseudo-terminal or a
// closed or full standard stream, for the end-to-end tests.
#pragma once

#include <string>
#include <vector>

// A program to start: the calculator built beside the tests, or the one
// named by CONTOUR_AREA_EXE; contour-areas built beside them, or the one
// named by CONTOUR_AREAS_EXE. Either is started through CONTOUR_AREA_RUNNER
// when that is set (wine for the Windows build, node for the wasm build),
// or else through the emulator the tests run under (qemu-s390x, for the
// s390x build).
struct Program {
  std::string path;
  std::vector<std::string> arguments;
  std::string directory;  // where it starts; empty: where the tests run
};
Program calculator();
Program contour_areas(std::vector<std::string> arguments, std::string directory = "");

std::string program_module_name();  // the calculator's bare file name, as reports give it
bool program_runs_under_wine();
bool program_runs_under_node();  // the wasm build's console programs
// What contour-areas -j JOBS writes on standard error where a run with one
// thread writes err: under node, where there are no threads, its note
// that one computes first.
std::string with_jobs_note(const std::string& err, int jobs);

// ResetAfterInput: a socket that delivers the input, and then, where a pipe
// would end, fails the next read (the peer closed with data unread).
enum class InputSetup { Pipe, Closed, ResetAfterInput };
// FileOf128Bytes: a regular file that may not grow beyond 128 bytes, so the
// first buffer is written and every later write fails. OneWithError: one
// pipe for standard output and error alike (2>&1), all of it in out.
enum class OutputSetup { Pipe, Closed, DevFull, FileOf128Bytes, OneWithError };

struct Outcome {
  std::string out;  // everything written to standard output (or its file)
  std::string err;  // everything written to standard error
  int status = -1;  // exit status, or -1 if it did not exit normally
};

// Runs the program with input written to its standard input (which is then
// closed), and collects what it writes until it ends.
Outcome run_program(const Program& program, const std::string& input,
                    InputSetup in = InputSetup::Pipe, OutputSetup out = OutputSetup::Pipe);
// The same for the calculator.
Outcome run_program(const std::string& input, InputSetup in = InputSetup::Pipe,
                    OutputSetup out = OutputSetup::Pipe);

// A running program whose standard input and output stay in the test's
// hands, for tests of when output arrives.
class Session {
 public:
  // Standard output goes to a pipe, or to a pseudo-terminal in raw mode.
  explicit Session(bool terminal, const Program& program = calculator());
  ~Session();

  void send(const std::string& bytes);
  void close_input();
  void close_output();

  // Reads what arrives on standard output within the time given (stopping
  // early once `until` bytes have arrived).
  std::string receive(int milliseconds, size_t until = std::string::npos);

  // Closes what is still open, reads to the end and waits for the exit.
  Outcome finish();

 private:
  int pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int error_ = -1;
  bool terminal_;
};

// The lines of a program's output, without their LFs (the last also when
// no LF ends it).
std::vector<std::string> lines_of(const std::string& text);
