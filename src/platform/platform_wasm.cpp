// platform_wasm.cpp - the platform interface in WebAssembly, over the
// console host of platform_wasm.js: the standard streams of node for the
// console program, or the page's transcript and input line in a browser.
//
// Bytes pass both ways exactly as they are. A failed read or write comes
// back as the code the console reports speak of, translated by the host.
#include "platform.h"

extern "C" {
// Each returns the bytes moved (0 at the end of input), or minus the code of
// a failure.
int32_t contour_host_read(int stream, uint8_t* buffer, size_t size);
int32_t contour_host_open(const char* path);
void contour_host_close(int stream);
int32_t contour_host_write(int stream, const uint8_t* bytes, size_t size);
bool contour_host_is_open(int stream);
bool contour_host_is_char_device(int stream);
bool contour_host_same_place(int a, int b);
size_t contour_host_module_name(char* name, size_t size);
[[noreturn]] void contour_host_exit(int status);
}

namespace {

int id(StdStream stream) { return static_cast<int>(stream); }

// Requests stay far below the range of the host's result: the console layer
// asks for 128 bytes at most.
size_t host_size(size_t size) { return size > 0x40000000u ? 0x40000000u : size; }

}  // namespace

void os_start() {}

bool os_is_open(StdStream stream) { return contour_host_is_open(id(stream)); }

bool os_is_char_device(StdStream stream) { return contour_host_is_char_device(id(stream)); }
bool os_same_place(StdStream a, StdStream b) { return contour_host_same_place(id(a), id(b)); }

SysCode os_read(StdStream stream, uint8_t* buffer, size_t size, size_t* got) {
  int32_t n = contour_host_read(id(stream), buffer, host_size(size));
  *got = n > 0 ? static_cast<size_t>(n) : 0;
  return n < 0 ? -n : 0;
}

// Nothing here looks beside a file: this build reads no kind that has side files.
SysCode os_open_file(const char* path, StdStream* file, bool /*only_regular*/) {
  int32_t stream = contour_host_open(path);
  if (stream < 0) return -stream;
  *file = static_cast<StdStream>(stream);
  return 0;
}

void os_close_file(StdStream file) { contour_host_close(id(file)); }

// This build reads no kind that looks beside its file or at its state.
SysCode os_path_state(const char*, PathState*) { return 2; }
size_t os_resolved_path(const char*, char*, size_t) { return 0; }

SysCode os_write(StdStream stream, const uint8_t* bytes, size_t size, size_t* written) {
  int32_t n = contour_host_write(id(stream), bytes, host_size(size));
  *written = n > 0 ? static_cast<size_t>(n) : 0;
  return n < 0 ? -n : 0;
}

// The host takes the report's bytes as they are.
void os_to_console_code_page(char*) {}

size_t os_module_name(char* name, size_t size) { return contour_host_module_name(name, size); }

// A return address here is already an offset into the module's code (see
// emscripten_return_address in platform_wasm.js).
uint32_t os_code_offset(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

void os_exit(int status) { contour_host_exit(status); }

unsigned os_processors() { return 1; }
