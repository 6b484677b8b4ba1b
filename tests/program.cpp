// program.cpp - child-process plumbing for the end-to-end tests.
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {


void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

void make_pipe(int fds[2]) { check(pipe2(fds, O_CLOEXEC) == 0, "pipe"); }

// A socket holding the input, whose peer has gone: a Unix stream socket
// closed with data it had not read leaves its peer's next read, once the
// data queued for it is read, failing with ECONNRESET.
int socket_reset_after(const std::string& input) {
  int fds[2];
  check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0, "socketpair");
  check(write(fds[0], input.data(), input.size()) == static_cast<ssize_t>(input.size()), "write");
  check(write(fds[1], "?", 1) == 1, "write");  // left unread
  close(fds[0]);
  return fds[1];
}

// The program the variable names, or else the one built beside the tests; a
// relative path is made absolute, so that it holds in any directory.
std::string program_path(const char* variable, const char* built) {
  const char* named = getenv(variable);
  std::string path = named && *named ? named : built;
  if (path.front() != '/') {
    char directory[4096];
    check(getcwd(directory, sizeof directory) != nullptr, "getcwd");
    path = std::string(directory) + "/" + path;
  }
  return path;
}

// The program that starts the programs: the one CONTOUR_AREA_RUNNER names,
// or the emulator these tests were built to run under (empty for none).
std::string program_runner() {
  const char* runner = getenv("CONTOUR_AREA_RUNNER");
  return runner && *runner ? runner : CONTOUR_AREA_EMULATOR;
}

// Starts the program with the given descriptors as its 0, 1 and 2; -1
// leaves that one closed. A file_limit caps the size of files it writes.
int start(const Program& program, int in, int out, int err, rlim_t file_limit = RLIM_INFINITY) {
  // The command line: the runner, if any, then the program and its arguments.
  std::vector<std::string> words;
  const std::string runner = program_runner();
  if (!runner.empty()) words.push_back(runner);
  words.push_back(program.path);
  words.insert(words.end(), program.arguments.begin(), program.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input early
  int pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) {
    // The program starts with SIGPIPE as a shell leaves it, not ignored as
    // here: it must turn a reader gone away into its report by itself.
    signal(SIGPIPE, SIG_DFL);
    // Move the chosen descriptors out of the way of 0..2 first.
    int fds[3] = {in, out, err};
    for (int& fd : fds)
      if (fd >= 0) fd = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    for (int target = 0; target < 3; ++target) {
      if (fds[target] >= 0) dup2(fds[target], target);
      else close(target);
    }
    if (file_limit != RLIM_INFINITY) {
      rlimit limit = {file_limit, file_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    }
    if (!program.directory.empty() && chdir(program.directory.c_str()) != 0) _exit(127);
    if (!runner.empty()) execvp(argv[0], argv.data());
    else execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int wait_for(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads one chunk from fd into text; false at its end (a pseudo-terminal
// reports EIO once the child has gone).
bool read_chunk(int fd, std::string& text) {
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) text.append(buffer, static_cast<size_t>(n));
  return n > 0 || (n < 0 && errno == EINTR);
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Feeds input and drains output and error until both outputs end.
void pump(int& in, std::string input, int& out, int& err, Outcome& outcome) {
  // No run may hang the suite: 20 s, or 150 s through a runner or an
  // emulator, ten to fifty times slower (a layer's bounded work of some
  // hundred million SQLite instructions takes 20 s under qemu-arm).
  int deadline_ms = program_runner().empty() ? 20000 : 150000;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
  if (in >= 0 && input.empty()) close_fd(in);
  while (out >= 0 || err >= 0) {
    pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
    check(poll(fds, 3, 100) >= 0 || errno == EINTR, "poll");
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the program hangs");
    if (fds[0].revents) {
      ssize_t n = write(in, input.data(), input.size());
      if (n > 0) input.erase(0, static_cast<size_t>(n));
      if (n < 0 || input.empty()) close_fd(in);
    }
    if (fds[1].revents && !read_chunk(out, outcome.out)) close_fd(out);
    if (fds[2].revents && !read_chunk(err, outcome.err)) close_fd(err);
  }
  close_fd(in);
}

}  // namespace

Program calculator() { return {program_path("CONTOUR_AREA_EXE", CONTOUR_AREA_EXE), {}, ""}; }

Program contour_areas(std::vector<std::string> arguments, std::string directory) {
  return {program_path("CONTOUR_AREAS_EXE", CONTOUR_AREAS_EXE), std::move(arguments),
          std::move(directory)};
}

Outcome run_program(const std::string& input, InputSetup in_setup, OutputSetup out_setup) {
  return run_program(calculator(), input, in_setup, out_setup);
}

namespace {

Outcome run_once(const Program& program, const std::string& input, InputSetup in_setup,
                 OutputSetup out_setup) {
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2];
  if (in_setup == InputSetup::Pipe) make_pipe(in);
  if (in_setup == InputSetup::ResetAfterInput) in[0] = socket_reset_after(input);
  if (out_setup == OutputSetup::Pipe || out_setup == OutputSetup::OneWithError) make_pipe(out);
  if (out_setup == OutputSetup::DevFull) out[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
  int file = -1;
  if (out_setup == OutputSetup::FileOf128Bytes) {
    char name[] = "/tmp/contour-area-out-XXXXXX";
    file = mkostemp(name, O_CLOEXEC);
    check(file >= 0, "mkostemp");
    unlink(name);
    out[1] = dup(file);
  }
  if (out_setup == OutputSetup::OneWithError) {
    err[0] = -1;
    err[1] = dup(out[1]);
  } else {
    make_pipe(err);
  }

  int pid = start(program, in[0], out[1], err[1], file >= 0 ? 128 : RLIM_INFINITY);
  close_fd(in[0]);
  close_fd(out[1]);
  close_fd(err[1]);

  Outcome outcome;
  pump(in[1], input, out[0], err[0], outcome);
  outcome.status = wait_for(pid);
  if (file >= 0) {
    lseek(file, 0, SEEK_SET);
    while (read_chunk(file, outcome.out)) {
    }
    close(file);
  }
  return outcome;
}

}  // namespace

Outcome run_program(const Program& program, const std::string& input, InputSetup in_setup,
                    OutputSetup out_setup) {
  Outcome run = run_once(program, input, in_setup, out_setup);
  // Now and then Wine fails to start a program: status 1 and not a byte on
  // either stream. Such a run is made once more; a program that really ends
  // so gives the same outcome again.
  if (program_runs_under_wine() && run.status == 1 && run.out.empty() && run.err.empty())
    run = run_once(program, input, in_setup, out_setup);
  return run;
}

Session::Session(bool terminal, const Program& program) : terminal_(terminal) {
  int in[2], out[2], err[2];
  make_pipe(in);
  make_pipe(err);
  if (terminal) {
    check(openpty(&out[0], &out[1], nullptr, nullptr, nullptr) == 0, "openpty");
    termios mode;
    tcgetattr(out[1], &mode);
    cfmakeraw(&mode);  // bytes pass unchanged: no LF to CR LF on output
    tcsetattr(out[1], TCSANOW, &mode);
  } else {
    make_pipe(out);
  }
  pid_ = start(program, in[0], out[1], err[1]);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  output_ = out[0];
  error_ = err[0];
}

Session::~Session() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    wait_for(pid_);
  }
  close_fd(input_);
  close_fd(output_);
  close_fd(error_);
}

void Session::send(const std::string& bytes) {
  check(write(input_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
}

void Session::close_input() { close_fd(input_); }

void Session::close_output() { close_fd(output_); }

std::string Session::receive(int milliseconds, size_t until) {
  std::string text;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (text.size() < until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd = {output_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    if (!read_chunk(output_, text)) break;
  }
  return text;
}

Outcome Session::finish() {
  Outcome outcome;
  pump(input_, "", output_, error_, outcome);
  outcome.status = wait_for(pid_);
  pid_ = -1;
  return outcome;
}

std::string program_module_name() {
  std::string path = calculator().path;
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool program_runs_under_wine() { return program_runner().find("wine") != std::string::npos; }

bool program_runs_under_node() {
  std::string runner = program_runner();
  return runner.substr(runner.find_last_of('/') + 1) == "node";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

std::string with_jobs_note(const std::string& err, int jobs) {
  if (jobs == 1 || !program_runs_under_node()) return err;
  return "contour-areas: note: one thread computes here, as this build has no others\n" + err;
}
