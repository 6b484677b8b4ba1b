// memory_platform.h - the platform interface over memory, with faults made to
// order, so that the whole dialogue runs in-process: in the fault-injection
// tests and the dialogue fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform.h"

constexpr size_t unlimited = SIZE_MAX;

// The console one run sees, and the faults it meets.
struct MemoryConsole {
  std::string input;
  bool input_open = true;
  bool output_open = true;
  bool output_is_terminal = false;  // a character device: flushed at line ends
  size_t read_chunk = unlimited;    // the most bytes one read delivers
  bool input_by_lines = false;      // a terminal: one read delivers one line at most
  size_t write_chunk = unlimited;   // the most bytes one write to output accepts
  size_t failing_read = unlimited;  // the read call (from 0) that fails
  SysCode read_error = 30;
  size_t output_limit = unlimited;  // output bytes accepted before writes fail
  SysCode write_error = 112;
};

// What the run did.
struct MemoryRun {
  int status = -1;
  std::string out;
  std::string err;
  size_t reads = 0;             // read calls made
  size_t reads_after_end = 0;   // read calls after one had reported the end
  size_t input_consumed = 0;    // bytes handed to the program
};

// Runs the calculator from its start to its exit against the console given.
MemoryRun run_in_memory(const MemoryConsole& console);
