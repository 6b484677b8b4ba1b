// input.h - a stream read in large blocks: as bytes, for the kinds read as a
// whole (JSON), or cut into lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform.h"

// One read of at most size bytes into buffer: the bytes got (0 at the end),
// and 0 or the code of the read that failed.
using ReadBytes = std::function<SysCode(uint8_t* buffer, size_t size, size_t* got)>;

// The reads of a stream, each of a block or more. The bytes read and not yet
// taken are kept in one piece, followed by one byte that may be written (a
// reader's end mark).
class Input {
 public:
  explicit Input(ReadBytes read, size_t block_size = 256 * 1024);
  // The bytes read and not yet taken.
  std::string_view pending() const { return {buffer_.data() + begin_, end_ - begin_}; }
  char* data() { return buffer_.data() + begin_; }
  // Takes the first count pending bytes: they are no longer kept.
  void take(size_t count) { begin_ += count; }
  // Takes them into text, as its whole content. When they begin the buffer
  // and fill most of it, the buffer itself becomes text, and text's storage
  // the buffer, the bytes after them moved to its front: no copy of them.
  void take_into(size_t count, std::string& text);
  // Reads once more, after the pending bytes, making room for a block (the
  // buffer grows only when the pending bytes fill it). Returns 0, or the
  // code of the read that failed; at_end() once a read got nothing.
  SysCode more();
  bool at_end() const { return at_end_; }

 private:
  ReadBytes read_;
  std::string buffer_;
  size_t begin_ = 0, end_ = 0;
  bool at_end_ = false;
};

// What takes the lines: each in turn, without its LF; too_long when it was
// cut at the line limit. It returns false to take the rest of the input
// itself from the next line on.
class LineSink {
 public:
  virtual bool line(std::string_view text, bool too_long) = 0;

 protected:
  ~LineSink() = default;
};

// Reads the input to its end, or until the sink asks to stop after a whole
// line, and hands every line to the sink, the last one also when no LF ends
// it. A line longer than line_limit bytes is handed on empty, marked too
// long, and the rest of it is skipped. Returns 0, or the code of the read
// that failed.
SysCode read_lines(Input& input, LineSink& sink, size_t line_limit);

// The whole of a small file beside the one being read (a .prj, a .cpg), at
// most limit bytes, in text: 0, or the code of the open or read that failed
// (2 or 3 when there is no such file, 5 when it is no regular file: a FIFO
// or a device is refused at once, never waited on); more than limit bytes
// is a read fault (30).
SysCode read_small_file(const char* path, size_t limit, std::string& text);
