// input.cpp - cutting a stream into lines.
//
// The buffer holds what is read but not yet handed on; it grows only while a
// line does not fit, and never beyond the line limit, so memory does not grow
// with the file.
#include "input.h"

#include <cstring>
#include <string_view>

namespace {

constexpr size_t block_size = 256 * 1024;

}  // namespace

SysCode read_lines(StdStream stream, LineSink& sink, size_t line_limit,
                   const std::function<void()>& before_read) {
  std::vector<char> buffer(block_size);
  size_t begin = 0, end = 0;
  bool skipping = false;  // the rest of a line too long
  for (;;) {
    // Every whole line in the buffer.
    while (begin < end) {
      const char* start = buffer.data() + begin;
      const char* lf = static_cast<const char*>(memchr(start, '\n', end - begin));
      if (!lf) break;
      if (!skipping) sink.line(std::string_view(start, static_cast<size_t>(lf - start)), false);
      skipping = false;
      begin = static_cast<size_t>(lf - buffer.data()) + 1;
    }
    if (skipping) begin = end;
    if (end - begin > line_limit) {
      sink.line({}, true);
      skipping = true;
      begin = end;
    }
    // Room for more: the partial line to the front, the buffer larger if full.
    memmove(buffer.data(), buffer.data() + begin, end - begin);
    end -= begin;
    begin = 0;
    if (end == buffer.size()) buffer.resize(buffer.size() * 2);
    before_read();
    size_t got = 0;
    SysCode code = os_read(stream, reinterpret_cast<uint8_t*>(buffer.data() + end),
                           buffer.size() - end, &got);
    if (code != 0) return code;
    if (got == 0) break;
    end += got;
  }
  if (end > begin && !skipping) sink.line(std::string_view(buffer.data() + begin, end - begin), false);
  return 0;
}
