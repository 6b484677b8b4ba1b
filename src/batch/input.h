// input.h - a stream read in large blocks and cut into lines.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "file_reader.h"
#include "platform.h"

// Reads the stream to its end and hands every line to the reader, the last
// one also when no LF ends it. A line longer than line_limit bytes is handed
// on empty, marked too long, and the rest of it is skipped. before_read runs
// before every read (the output goes out before the program may wait).
// Returns 0, or the code of the read that failed; the reader is not finished.
SysCode read_lines(StdStream stream, FileReader& reader, size_t line_limit,
                   const std::function<void()>& before_read);
