// The translation of errno values into the codes of the console reports, and
// reads and writes that a signal interrupts.
#include "platform_posix.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace {

TEST(PosixErrors, KnownErrorsTakeTheirReportCodes) {
  for (Direction d : {Direction::Reading, Direction::Writing}) {
    EXPECT_EQ(posix_error_code(ENOSPC, d), 112);
    EXPECT_EQ(posix_error_code(EACCES, d), 5);
    EXPECT_EQ(posix_error_code(EPERM, d), 5);
    EXPECT_EQ(posix_error_code(EPIPE, d), 232);
  }
  // EIO is 5 on Linux, but it is a device fault, not a denied access.
  EXPECT_EQ(posix_error_code(EIO, Direction::Writing), 29);
  EXPECT_EQ(posix_error_code(EIO, Direction::Reading), 30);
}

TEST(PosixErrors, NoErrorBecomesAnotherMeaningOfTheMessageTable) {
  for (int error = 1; error < 256; ++error) {
    for (Direction d : {Direction::Reading, Direction::Writing}) {
      SysCode code = posix_error_code(error, d);
      // Codes the report has a message for, or that the console layer uses
      // for its own failures.
      switch (code) {
        case 2: EXPECT_EQ(error, ENOENT); break;
        case 4: EXPECT_TRUE(error == EMFILE || error == ENFILE) << error; break;
        case 5: EXPECT_TRUE(error == EACCES || error == EPERM) << error; break;
        case 3: case 100: case 101: case 104: case 105: case 106:
          ADD_FAILURE() << "errno " << error << " reads as code " << code;
          break;
        default: EXPECT_NE(code, 0) << error;
      }
    }
  }
}

// A read or a write that fails moves no bytes, whatever the caller's count
// held before: standard input and output are the wrong ends of a pipe.
// A side file is only ever a regular file: a FIFO with no writer is refused
// at once (opened as a main file, it would wait for one), and so is a
// directory; a regular file reads as it would otherwise, blocking reads.
TEST(PosixOpen, OnlyRegularRefusesAFifoWithoutWaiting) {
  char folder[] = "/tmp/open-only-regular-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string fifo = std::string(folder) + "/side.prj";
  std::string regular = std::string(folder) + "/side.cpg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FILE* f = fopen(regular.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("UTF-8", f);
  fclose(f);
  StdStream file;
  EXPECT_EQ(os_open_file(fifo.c_str(), &file, true), 5);
  EXPECT_EQ(os_open_file(folder, &file, true), 5);
  // Named to be read, a directory is told from a file refused.
  EXPECT_EQ(os_open_file(folder, &file), directory_code);
  ASSERT_EQ(os_open_file(regular.c_str(), &file, true), 0);
  EXPECT_EQ(fcntl(static_cast<int>(file), F_GETFL) & O_NONBLOCK, 0);
  uint8_t buffer[16];
  size_t got = 0;
  EXPECT_EQ(os_read(file, buffer, sizeof buffer, &got), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), "UTF-8");
  os_close_file(file);
  unlink(fifo.c_str());
  unlink(regular.c_str());
  rmdir(folder);
}

// Output and error in one pipe (2>&1) are one place; in two pipes, two.
TEST(PosixSamePlace, OnePipeOrTwo) {
  int first[2], second[2];
  ASSERT_EQ(pipe(first), 0);
  ASSERT_EQ(pipe(second), 0);
  fflush(stdout);
  int saved_output = dup(1), saved_error = dup(2);
  dup2(first[1], 1);
  dup2(first[1], 2);
  bool one = os_same_place(StdStream::Output, StdStream::Error);
  dup2(second[1], 2);
  bool two = os_same_place(StdStream::Output, StdStream::Error);
  dup2(saved_output, 1);
  dup2(saved_error, 2);
  for (int descriptor : {saved_output, saved_error, first[0], first[1], second[0], second[1]})
    close(descriptor);
  EXPECT_TRUE(one);
  EXPECT_FALSE(two);
}

TEST(PosixErrors, FailedReadOrWriteCountsNoBytes) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  fflush(stdout);
  int saved_input = dup(0);
  int saved_output = dup(1);
  dup2(ends[1], 0);
  dup2(ends[0], 1);
  uint8_t buffer[8] = {};
  size_t got = 99;
  size_t written = 99;
  SysCode read_code = os_read(StdStream::Input, buffer, sizeof buffer, &got);
  SysCode write_code = os_write(StdStream::Output, buffer, sizeof buffer, &written);
  dup2(saved_input, 0);
  dup2(saved_output, 1);
  for (int descriptor : {saved_input, saved_output, ends[0], ends[1]}) close(descriptor);
  EXPECT_EQ(read_code, 6);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(write_code, 6);
  EXPECT_EQ(written, 0u);
}

volatile sig_atomic_t signals_caught = 0;
void count_signal(int) { signals_caught = signals_caught + 1; }

// Standard stream `target` is the given descriptor while the test runs; a
// signal handler installed without SA_RESTART makes the blocked call return
// EINTR or a short count. The other end of the pipe is a child process,
// which also sends the signal: a process, not a thread, so that the test
// runs alike natively and under an emulator (qemu-i386 loses a thread's
// own storage when a signal returns in a program with two threads).
class Interrupted : public testing::Test {
 protected:
  void redirect(int target, int descriptor) {
    target_ = target;
    saved_ = dup(target);
    ASSERT_EQ(dup2(descriptor, target), target);
  }
  void SetUp() override {
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGUSR1, &action, &previous_);
    signals_caught = 0;
    ASSERT_EQ(pipe(pipe_), 0);
  }
  // Puts the standard stream back and closes the pipe's writing end.
  void restore() {
    if (saved_ >= 0) {
      dup2(saved_, target_);
      close(saved_);
      saved_ = -1;
    }
    if (pipe_[1] >= 0) {
      close(pipe_[1]);
      pipe_[1] = -1;
    }
  }
  void TearDown() override {
    restore();
    close(pipe_[0]);
    sigaction(SIGUSR1, &previous_, nullptr);
  }
  int pipe_[2] = {-1, -1};
  int target_ = -1;
  int saved_ = -1;
  struct sigaction previous_ {};
};

// Runs `child` in a child process, which ends with the status it returns.
template <class Child>
pid_t fork_child(Child child) {
  pid_t pid = fork();
  if (pid == 0) _exit(child());
  return pid;
}

// The exit status of the child process, or -1 if it did not exit.
int exit_status(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(Interrupted, ReadCarriesOnAfterASignal) {
  redirect(0, pipe_[0]);
  pid_t reader = getpid();
  pid_t other = fork_child([&] {
    usleep(100000);
    kill(reader, SIGUSR1);
    usleep(100000);
    return write(pipe_[1], "x", 1) == 1 ? 0 : 1;
  });
  uint8_t buffer[128];
  size_t got = 0;
  SysCode code = os_read(StdStream::Input, buffer, sizeof buffer, &got);
  EXPECT_EQ(exit_status(other), 0);
  EXPECT_EQ(signals_caught, 1);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(got, 1u);
  EXPECT_EQ(buffer[0], 'x');
}

// The pipe is full before the write begins, so the signal finds it blocked
// with nothing written (EINTR); later writes are cut short as the reader
// drains the pipe. Every byte still arrives exactly once: the reader exits
// with status 0 only when it has received exactly those bytes.
TEST_F(Interrupted, WriteCarriesOnAfterASignal) {
  std::string filling;
  fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  while (write(pipe_[1], "f", 1) == 1) filling += 'f';
  fcntl(pipe_[1], F_SETFL, 0);
  std::string bytes(300000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  fflush(stdout);
  redirect(1, pipe_[1]);
  pid_t writer = getpid();
  pid_t other = fork_child([&] {
    close(1);  // its copies of the writing end: the end of the pipe comes
    close(pipe_[1]);  // when the test's writes end
    usleep(100000);
    kill(writer, SIGUSR1);
    usleep(100000);
    std::string received;
    char buffer[65536];
    ssize_t n;
    while ((n = read(pipe_[0], buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<size_t>(n));
    return received == filling + bytes ? 0 : 1;
  });
  SysCode code = os_write_all(StdStream::Output,
                              reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  restore();  // the reader sees the end of the pipe even if the write gave up
  EXPECT_EQ(exit_status(other), 0) << "the bytes received differ from those written";
  EXPECT_EQ(signals_caught, 1);
  EXPECT_EQ(code, 0);
}

}  // namespace

// The processors a run may use follow its affinity: one when it is bound
// to one, and as many as its mask has otherwise (no control group here
// limits them further than that).
TEST(PosixProcessors, FollowTheAffinity) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  unsigned count = os_processors();
  EXPECT_GE(count, 1u);
  EXPECT_LE(count, static_cast<unsigned>(CPU_COUNT(&all)));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(os_processors(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(os_processors(), count);
}
