// platform_windows.cpp - the platform interface over the Windows console and
// file calls.
//
// Bytes go to and from the standard handles exactly as they are: ReadFile and
// WriteFile, no C run-time text mode, no CR LF translation. A failed read or
// write gives the system's own code from GetLastError, unchanged. A broken
// input pipe (the writer has gone) is the end of input, as on a console.
#include "platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The first byte of the executable's image, placed there by the linker.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// The files open for reading, beside the standard streams: stream 3 + i is
// files[i], free when INVALID_HANDLE_VALUE.
HANDLE files[4] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE,
                   INVALID_HANDLE_VALUE};

HANDLE handle(StdStream stream) {
  static constexpr DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  int n = static_cast<int>(stream);
  if (n >= 3) return files[n - 3];
  return GetStdHandle(ids[n]);
}

// Every request fits a DWORD: the console layer asks for 128 bytes at most.
DWORD dword_size(size_t size) {
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(size);
}

}  // namespace

void os_start() {}

bool os_is_open(StdStream stream) {
  HANDLE h = handle(stream);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
  // A handle that no longer refers to anything has no file type.
  SetLastError(NO_ERROR);
  return GetFileType(h) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

bool os_is_char_device(StdStream stream) {
  return GetFileType(handle(stream)) == FILE_TYPE_CHAR;
}

// Two disk files are told apart by their volume and index; two pipes or two
// consoles cannot be, and are taken as one.
bool os_same_place(StdStream a, StdStream b) {
  DWORD type = GetFileType(handle(a));
  if (type != GetFileType(handle(b)) || type == FILE_TYPE_UNKNOWN) return false;
  if (type != FILE_TYPE_DISK) return true;
  BY_HANDLE_FILE_INFORMATION first, second;
  return GetFileInformationByHandle(handle(a), &first) &&
         GetFileInformationByHandle(handle(b), &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

SysCode os_read(StdStream stream, uint8_t* buffer, size_t size, size_t* got) {
  *got = 0;
  DWORD n = 0;
  if (!ReadFile(handle(stream), buffer, dword_size(size), &n, nullptr)) {
    DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE ? 0 : static_cast<SysCode>(error);
  }
  *got = n;
  return 0;
}

SysCode os_open_file(const char* path, StdStream* file, bool only_regular) {
  int slot = 0;
  while (slot < 4 && files[slot] != INVALID_HANDLE_VALUE) ++slot;
  if (slot == 4) return ERROR_TOO_MANY_OPEN_FILES;
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A directory cannot be opened so, and is refused as access denied.
    DWORD attributes = error == ERROR_ACCESS_DENIED && !only_regular ? GetFileAttributesA(path)
                                                                      : INVALID_FILE_ATTRIBUTES;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return directory_code;
    return static_cast<SysCode>(error);
  }
  if (only_regular && GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return ERROR_ACCESS_DENIED;
  }
  files[slot] = h;
  *file = static_cast<StdStream>(3 + slot);
  return 0;
}

void os_close_file(StdStream file) {
  HANDLE& h = files[static_cast<int>(file) - 3];
  CloseHandle(h);
  h = INVALID_HANDLE_VALUE;
}

SysCode os_path_state(const char* path, PathState* state) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
    return static_cast<SysCode>(GetLastError());
  state->regular = !(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
  state->size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  // 100-nanosecond intervals, as nanoseconds.
  uint64_t time = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                  data.ftLastWriteTime.dwLowDateTime;
  state->modified = static_cast<int64_t>(time) * 100;
  return 0;
}

// The full path as SQLite's own Windows file system makes it, which follows
// no link either.
size_t os_resolved_path(const char* path, char* resolved, size_t size) {
  DWORD length = GetFullPathNameA(path, size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(size),
                                  resolved, nullptr);
  return length > 0 && length < size ? length : 0;
}

SysCode os_write(StdStream stream, const uint8_t* bytes, size_t size, size_t* written) {
  *written = 0;
  DWORD n = 0;
  if (!WriteFile(handle(stream), bytes, dword_size(size), &n, nullptr))
    return static_cast<SysCode>(GetLastError());
  *written = n;
  return 0;
}

void os_to_console_code_page(char* text) { CharToOemA(text, text); }

size_t os_module_name(char* name, size_t size) {
  char path[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  path[n < MAX_PATH ? n : MAX_PATH] = '\0';
  return copy_base_name(path, '\\', name, size);
}

uint32_t os_code_offset(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(&__ImageBase));
}

void os_exit(int status) { ExitProcess(static_cast<UINT>(status)); }

unsigned os_processors() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
  unsigned count = 0;
  for (; process != 0; process &= process - 1) ++count;
  return count;
}
