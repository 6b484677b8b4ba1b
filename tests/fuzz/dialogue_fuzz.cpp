// Fuzzes the whole dialogue, in-process over the in-memory console, with any
// input. Every run ends with status 0 and the full closing layout, or with
// status 1 and one failure report; it never reads again after the end of
// input; and the same input gives the same run whether it arrives a byte at
// a time on a terminal or in blocks through a pipe. A run whose output
// fails part-way keeps exactly the output accepted before the failure, and
// ends in a report.
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "memory_platform.h"

namespace {

const std::regex report_layout(
    "Exception (EInOutError|EOverflow|EInvalidOp) in module contour-area at "
    "[0-9A-F]{8}\\.\r\n[^\r\n]+\\.\r\n\r\n");
const std::string first_prompt = "Enter the number of points in the collapse of a contour:\r\n";
const std::string closing = "\r\n\r\n\r\n\r\n*Press Enter to exit*\r\n";

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void check_ending(const MemoryRun& run) {
  if (run.reads_after_end != 0) abort();
  if (run.status == 0) {
    if (!run.err.empty()) abort();
    if (run.out.compare(0, first_prompt.size(), first_prompt) != 0) abort();
    if (run.out.find("\r\nThe area of a contour is:") == std::string::npos) abort();
    if (!ends_with(run.out, "ha\r\n" + closing)) abort();
  } else if (run.status == 1) {
    if (!std::regex_match(run.err, report_layout)) abort();
  } else {
    abort();
  }
}

bool same(const MemoryRun& a, const MemoryRun& b) {
  return a.status == b.status && a.out == b.out && a.err == b.err;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryConsole console;
  console.input.assign(reinterpret_cast<const char*>(data), size);
  const MemoryRun run = run_in_memory(console);
  check_ending(run);

  MemoryConsole trickle = console;
  trickle.read_chunk = 1;
  trickle.output_is_terminal = true;
  trickle.write_chunk = 3;
  const MemoryRun trickled = run_in_memory(trickle);
  check_ending(trickled);
  if (!same(trickled, run)) abort();

  // Output fails after a number of bytes the input chooses.
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  MemoryConsole failing = console;
  failing.output_limit = hash % (run.out.size() + 1);
  const MemoryRun failed = run_in_memory(failing);
  if (failing.output_limit == run.out.size()) {
    if (!same(failed, run)) abort();
  } else {
    if (failed.status != 1 || failed.out != run.out.substr(0, failing.output_limit)) abort();
    if (!std::regex_match(failed.err, report_layout)) abort();
    // The write failure is reported, unless the run was already failing when
    // the output that could not be written was flushed.
    bool write_failure = failed.err.find("\r\nI/O error 112.\r\n") != std::string::npos;
    if (!write_failure && failed.err != run.err) abort();
  }
  return 0;
}
