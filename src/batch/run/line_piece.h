// line_piece.h - a piece of a file of lines, cut where a contour begins, and
// how any thread reads it: the format, the options and the two lines its
// reader was set up from, held by value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "measure.h"
#include "reader.h"

// Lines of a file: as a line reader takes them, each with its number and
// whether it was cut at the line limit; or, when there are none of those,
// as the file has them, each ended by LF (the last perhaps not), the first
// numbered first, comments and CRs still in them.
struct TextLines {
  struct Line {
    size_t end;  // in text, where the previous one's ends
    uint64_t number;
    bool too_long;
  };
  std::string text;
  std::vector<Line> lines;
  uint64_t first = 0;

  void add(std::string_view line, uint64_t number, bool too_long) {
    text += line;
    lines.push_back({text.size(), number, too_long});
  }
  std::string_view text_of(size_t line) const {
    size_t begin = line == 0 ? 0 : lines[line - 1].end;
    return std::string_view(text).substr(begin, lines[line].end - begin);
  }
  void clear() {
    text.clear();
    lines.clear();
  }
};

// How the lines of a file are read on any thread: by a reader of that
// format and those options, set up from those two lines.
struct LineSetUp {
  const Format* format;
  const ReadOptions* options;
  std::string first, second;
};

// Reads lines that begin with a contour into block: their contours,
// uncomputed, with ordinals from 1, to be computed by a copy of measure;
// and adds the range of their coordinates to range.
void read_line_piece(const LineSetUp& set_up, const TextLines& lines, const Measure& measure,
                     Block& block, CoordinateRange& range);

// Whether the first byte of the line that is not a blank is '#'.
inline bool is_comment_line(std::string_view text) {
  for (char c : text)
    if (!is_blank(c)) return c == '#';
  return false;
}
