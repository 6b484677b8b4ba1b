// platform.h - everything the programs need from the operating system.
//
// The rest of the program never makes a system call: it reaches standard
// input, output and error, the files it reads, the executable's name and the
// process exit through this interface only. There is one implementation per
// system: platform_posix.cpp, platform_windows.cpp and platform_wasm.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

enum class StdStream { Input = 0, Output = 1, Error = 2 };

// A failed read or write gives a system error code in the numbering of the
// console reports (0 means success): the Windows codes, into which the POSIX
// implementation translates its errno values.
using SysCode = int32_t;

// Process set-up before a program's first read or write: a write to a closed
// pipe must come back as an error code, not end the process.
void os_start();

// Whether the standard stream is open at all.
bool os_is_open(StdStream stream);

// Whether the stream is a character device (a console or terminal).
bool os_is_char_device(StdStream stream);

// Whether two streams may lead to the same place (one file, pipe or
// terminal, as 2>&1 makes them), so that what each writes interleaves: true
// where the system cannot tell.
bool os_same_place(StdStream a, StdStream b);

// Reads at most size bytes into buffer; *got is 0 at the end of input and
// when the read fails.
SysCode os_read(StdStream stream, uint8_t* buffer, size_t size, size_t* got);

// Opens the named file for reading as a stream of its own, which os_read
// reads and os_close_file closes; up to four files open at a time. A directory cannot be
// opened: it gives directory_code. With only_regular (a file found beside
// the one named, which nobody chose to read), anything but a regular file is
// refused as File access denied (5), without waiting: a FIFO, a device, a
// directory.
SysCode os_open_file(const char* path, StdStream* file, bool only_regular = false);
// The code of a directory opened as a file: Windows' "not supported on a
// directory", which no console report gives, and which contour-areas says as
// "Is a directory".
constexpr SysCode directory_code = 336;
void os_close_file(StdStream file);

// What a path names, found without opening it (and so without waiting on a
// FIFO): whether it is there, whether it is a regular file, its size and its
// last modification, in nanoseconds of the system's clock. A path that names
// nothing gives 2 (File not found), as open does.
struct PathState {
  bool regular = false;
  uint64_t size = 0;
  int64_t modified = 0;
  bool operator==(const PathState&) const = default;
};
SysCode os_path_state(const char* path, PathState* state);

// The absolute path of the file a path names, every symbolic link on the way
// followed, copied into resolved (at most size - 1 bytes and a NUL); returns
// its length, 0 when it cannot be resolved or does not fit.
size_t os_resolved_path(const char* path, char* resolved, size_t size);

// Writes some of the size bytes, as one system write does; *written is at
// least 1 when no error is returned, and 0 when one is.
SysCode os_write(StdStream stream, const uint8_t* bytes, size_t size, size_t* written);

// Writes all size bytes, or fails with the error that stopped it; a write
// that makes no progress is a write fault (29).
inline SysCode os_write_all(StdStream stream, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    size_t written = 0;
    SysCode code = os_write(stream, bytes, size, &written);
    if (code != 0) return code;
    if (written == 0 || written > size) return 29;
    bytes += written;
    size -= written;
  }
  return 0;
}

// Converts a failure report, in place, from the system's code page to the
// console's (no change where the two are the same).
void os_to_console_code_page(char* text);

// The bare file name of the running executable (no directory), copied into
// name (at most size - 1 bytes and a NUL); returns its length.
size_t os_module_name(char* name, size_t size);

// Copies the part of path after its last separator into name (at most
// size - 1 bytes and a NUL); returns its length.
inline size_t copy_base_name(const char* path, char separator, char* name, size_t size) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == separator) base = p + 1;
  size_t length = 0;
  while (base[length] && length < size - 1) {
    name[length] = base[length];
    ++length;
  }
  name[length] = '\0';
  return length;
}

// The offset of a code address from the start of the executable's image:
// the same for the same instruction on every run.
uint32_t os_code_offset(const void* address);

[[noreturn]] void os_exit(int status);

// The processors the process may run on (its affinity, and on Linux its
// control group's CPU quota, rounded up): 1 at least; 1 where there are no
// threads.
unsigned os_processors();
