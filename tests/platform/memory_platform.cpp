// memory_platform.cpp - the in-memory platform layer. Exiting becomes a C++
// exception that run_in_memory catches, so a run ends where the process
// would have ended, and the next run starts from fresh console state.
#include "memory_platform.h"

#include <algorithm>
#include <cstring>

#include "dialogue.h"
#include "text_io.h"

#ifndef __EMSCRIPTEN__
// The first byte of the executable's image, placed there by the linker.
extern "C" const char __ehdr_start[];
#endif

namespace {

struct ProcessExit {
  int status;
};

const MemoryConsole* console = nullptr;
MemoryRun* run = nullptr;
bool input_ended = false;

}  // namespace

MemoryRun run_in_memory(const MemoryConsole& setup) {
  MemoryRun result;
  console = &setup;
  run = &result;
  input_ended = false;
  Input = TextIn{StdStream::Input};
  Output = TextOut{StdStream::Output};
  IoResult = 0;
  try {
    run_calculator();
  } catch (const ProcessExit& exit) {
    result.status = exit.status;
  }
  console = nullptr;
  run = nullptr;
  return result;
}

void os_start() {}

bool os_is_open(StdStream stream) {
  switch (stream) {
    case StdStream::Input: return console->input_open;
    case StdStream::Output: return console->output_open;
    case StdStream::Error: return true;
  }
  return false;
}

bool os_is_char_device(StdStream stream) {
  return stream == StdStream::Output && console->output_is_terminal;
}

SysCode os_read(StdStream, uint8_t* buffer, size_t size, size_t* got) {
  *got = 0;
  if (input_ended) run->reads_after_end += 1;
  if (run->reads++ == console->failing_read) return console->read_error;
  size_t n = std::min({size, console->read_chunk, console->input.size() - run->input_consumed});
  if (console->input_by_lines) {
    size_t line_end = console->input.find('\n', run->input_consumed);
    if (line_end != std::string::npos) n = std::min(n, line_end + 1 - run->input_consumed);
  }
  memcpy(buffer, console->input.data() + run->input_consumed, n);
  run->input_consumed += n;
  *got = n;
  if (n == 0) input_ended = true;
  return 0;
}

// The dialogue opens no file.
SysCode os_open_file(const char*, StdStream*, bool) { return 2; }
void os_close_file(StdStream) {}
SysCode os_path_state(const char*, PathState*) { return 2; }
size_t os_resolved_path(const char*, char*, size_t) { return 0; }

SysCode os_write(StdStream stream, const uint8_t* bytes, size_t size, size_t* written) {
  *written = 0;
  std::string& sink = stream == StdStream::Error ? run->err : run->out;
  size_t n = size;
  if (stream == StdStream::Output) {
    n = std::min(n, console->write_chunk);
    size_t room = console->output_limit - std::min(console->output_limit, sink.size());
    if (room == 0) return console->write_error;
    n = std::min(n, room);
  }
  sink.append(reinterpret_cast<const char*>(bytes), n);
  *written = n;
  return 0;
}

void os_to_console_code_page(char*) {}

size_t os_module_name(char* name, size_t size) {
  return copy_base_name("contour-area", '/', name, size);
}

uint32_t os_code_offset(const void* address) {
#ifdef __EMSCRIPTEN__
  // In wasm a return address is an offset into the module's code already.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
#else
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(__ehdr_start));
#endif
}

void os_exit(int status) { throw ProcessExit{status}; }
