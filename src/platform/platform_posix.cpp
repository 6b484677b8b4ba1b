// platform_posix.cpp - the platform interface over POSIX file descriptors
// 0, 1 and 2.
//
// Error numbers are translated into the codes the console reports speak of,
// so that a full disk reads "I/O error 112." and a denied access "File access
// denied." on every system, and no errno can reach the report's message table
// as a number that means something else there (EIO is 5 on Linux, which the
// table would call "File access denied").
#include "platform_posix.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The first byte of the executable's image, placed there by the linker.
extern "C" const char __ehdr_start[];

namespace {

struct Translation {
  int error;
  SysCode code;
};

constexpr SysCode write_fault = 29;
constexpr SysCode read_fault = 30;

constexpr Translation translations[] = {
    {ENOENT, 2},    // file not found
    {EMFILE, 4},    // too many open files
    {ENFILE, 4},
    {EACCES, 5},    // access denied
    {EPERM, 5},
    {EBADF, 6},     // invalid handle
    {ENOSPC, 112},  // disk full
    {EDQUOT, 112},
    {EFBIG, 112},
    {EPIPE, 232},   // the pipe is being closed
};

int fd(StdStream stream) { return static_cast<int>(stream); }

}  // namespace

SysCode posix_error_code(int error, Direction direction) {
  for (const Translation& t : translations)
    if (t.error == error) return t.code;
  return direction == Direction::Writing ? write_fault : read_fault;
}

void os_start() { signal(SIGPIPE, SIG_IGN); }

bool os_is_open(StdStream stream) { return fcntl(fd(stream), F_GETFD) != -1; }

bool os_is_char_device(StdStream stream) {
  struct stat info;
  return fstat(fd(stream), &info) == 0 && S_ISCHR(info.st_mode);
}

bool os_same_place(StdStream a, StdStream b) {
  struct stat first, second;
  return fstat(fd(a), &first) == 0 && fstat(fd(b), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

SysCode os_read(StdStream stream, uint8_t* buffer, size_t size, size_t* got) {
  *got = 0;
  for (;;) {
    ssize_t n = read(fd(stream), buffer, size);
    if (n >= 0) {
      *got = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return posix_error_code(errno, Direction::Reading);
  }
}

SysCode os_open_file(const char* path, StdStream* file, bool only_regular) {
  // Without blocking, a FIFO with no writer opens at once, to be refused.
  int descriptor;
  do descriptor = open(path, O_RDONLY | O_CLOEXEC | (only_regular ? O_NONBLOCK : 0));
  while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return posix_error_code(errno, Direction::Reading);
  struct stat info;
  bool known = fstat(descriptor, &info) == 0;
  bool refused = !known         ? only_regular
                 : only_regular ? !S_ISREG(info.st_mode)
                                : S_ISDIR(info.st_mode);
  if (refused || (only_regular && fcntl(descriptor, F_SETFL, 0) != 0)) {
    close(descriptor);
    return only_regular ? 5 : directory_code;
  }
  *file = static_cast<StdStream>(descriptor);
  return 0;
}

void os_close_file(StdStream file) { close(fd(file)); }

SysCode os_path_state(const char* path, PathState* state) {
  struct stat info;
  if (stat(path, &info) != 0) return posix_error_code(errno, Direction::Reading);
  state->regular = S_ISREG(info.st_mode);
  state->size = static_cast<uint64_t>(info.st_size);
  state->modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return 0;
}

size_t os_resolved_path(const char* path, char* resolved, size_t size) {
  char* full = realpath(path, nullptr);
  if (!full) return 0;
  size_t length = strlen(full);
  bool fits = length < size;
  if (fits) memcpy(resolved, full, length + 1);
  free(full);
  return fits ? length : 0;
}

SysCode os_write(StdStream stream, const uint8_t* bytes, size_t size, size_t* written) {
  *written = 0;
  for (;;) {
    ssize_t n = write(fd(stream), bytes, size);
    if (n >= 0) {
      *written = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return posix_error_code(errno, Direction::Writing);
  }
}

// Terminals take the same bytes the program writes.
void os_to_console_code_page(char*) {}

size_t os_module_name(char* name, size_t size) {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return copy_base_name("contour-area", '/', name, size);
  path[n] = '\0';
  return copy_base_name(path, '/', name, size);
}

uint32_t os_code_offset(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(__ehdr_start));
}

void os_exit(int status) { _exit(status); }

namespace {

// The first line of a small file, or "" when it cannot be read.
std::string first_line(const std::string& path) {
  char text[512];
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  std::string line(text, got > 0 ? static_cast<size_t>(got) : 0);
  return line.substr(0, line.find('\n'));
}

}  // namespace

unsigned os_processors() {
  unsigned count = 1;
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    count = static_cast<unsigned>(CPU_COUNT(&set));
  // cgroup v2: "0::/PATH" names the group; the quota of each group from it
  // up to the root, "QUOTA PERIOD" in its cpu.max ("max" for none), may
  // limit the process.
  std::string group = first_line("/proc/self/cgroup");
  if (group.rfind("0::/", 0) != 0) return count;
  std::string path = group.substr(3);
  for (;;) {
    unsigned long long quota = 0, period = 0;
    std::string file = "/sys/fs/cgroup";
    if (path != "/") file += path;
    std::string limit = first_line(file + "/cpu.max");
    if (sscanf(limit.c_str(), "%llu %llu", &quota, &period) == 2 && quota > 0 && period > 0) {
      unsigned long long quota_count = (quota + period - 1) / period;
      if (quota_count < count) count = static_cast<unsigned>(quota_count);
    }
    if (path == "/") return count;
    size_t slash = path.rfind('/');
    path.resize(slash == 0 ? 1 : slash);  // the parent, "/" the last
  }
}
