// input.h - a stream read in large blocks and cut into lines.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <string_view>

#include "platform.h"

// What takes the lines: each in turn, without its LF; too_long when it was
// cut at the line limit.
class LineSink {
 public:
  virtual void line(std::string_view text, bool too_long) = 0;

 protected:
  ~LineSink() = default;
};

// Reads the stream to its end and hands every line to the sink, the last
// one also when no LF ends it. A line longer than line_limit bytes is handed
// on empty, marked too long, and the rest of it is skipped. before_read runs
// before every read (the output goes out before the program may wait).
// Returns 0, or the code of the read that failed.
SysCode read_lines(StdStream stream, LineSink& sink, size_t line_limit,
                   const std::function<void()>& before_read);
