// file_reader.h - one file in, to the reader of its format: the format
// told from the content, and for the formats of lines, the file cut into
// lines, with the byte-order mark, line ends and comments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats.h"
#include "input.h"
#include "line_piece.h"
#ifndef CONTOUR_AREA_NO_THREADS
#include "pipeline.h"
#endif
#include "platform.h"
#include "reader.h"

class FileReader final : public LineSink {
 public:
  FileReader(const ReadOptions& options, ChooseMeasure choose, Sink& sink);

#ifndef CONTOUR_AREA_NO_THREADS
  // The lines of a format of lines go to the pipeline, cut where contours
  // begin, for its threads to read as this reader would (LineSetUp).
  void read_in(Pipeline& pipeline) { pipeline_ = &pipeline; }
  // The lines so far to the pipeline, up to the last place they may be
  // cut: before a read that may wait, so that every contour read so far
  // goes out before it.
  void hand_on_lines();
#endif

  // Reads the input of the file at path (nullptr for standard input) to
  // its end: by its format, when that reads whole files, or else cut
  // into lines (read_lines, with its line limit), then finishes. Returns 0,
  // or the code of the read that failed, when the file is not finished.
  SysCode read(Input& input, size_t line_limit, const char* path = nullptr);

  // Each line of the file in turn, without its LF; too_long when it was cut
  // at the line limit.
  bool line(std::string_view text, bool too_long = false) override;
  // The end of the file.
  void finish();

 private:
  struct Pending {
    std::string text;
    uint64_t number;
    bool too_long;
    bool blank;
  };
  void decide();
  void hand_on(std::string_view text, uint64_t number, bool too_long);
#ifndef CONTOUR_AREA_NO_THREADS
  SysCode cut_lines(Input& input);
#endif

  const ReadOptions& options_;
  ChooseMeasure choose_;
  Sink& sink_;
  std::string name_;  // the file's ("" for standard input)
  uint64_t number_ = 0;
  // Until the format is known: the lines so far, and the first two that are
  // neither blank nor comments.
  std::vector<Pending> pending_;
  std::vector<size_t> significant_;
  std::unique_ptr<LineReader> reader_;
#ifndef CONTOUR_AREA_NO_THREADS
  // Once the format is known, with a pipeline: what its threads read with.
  Pipeline* pipeline_ = nullptr;
  bool cutting_ = false;
  bool whole_ = false;  // the lines go as the file has them, not one by one
  std::shared_ptr<const LineSetUp> set_up_;
  const Measure* measure_ = nullptr;
  TextLines lines_;  // the lines not handed on yet
  TextLines rest_;
#endif
};
