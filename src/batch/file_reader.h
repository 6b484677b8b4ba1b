// file_reader.h - one file in, to the reader of its kind: the kind told
// from the content, and for the kinds of lines, the file cut into lines,
// with the byte-order mark, line ends and comments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input.h"
#include "platform.h"
#include "reader.h"

// Every kind, in the order they are tried; the last claims every file.
extern const std::span<const ReaderKind> reader_kinds;

// The kind of that name, or nullptr.
const ReaderKind* reader_kind_named(std::string_view name);

class FileReader final : public LineSink {
 public:
  FileReader(const ReadOptions& options, ChooseMeasure choose, Sink& sink);

  // Reads the input of the file at path (nullptr for standard input) to
  // its end: from the file, or whole, when its kind is so read, or else cut
  // into lines (read_lines, with its line limit), then finishes. Returns 0,
  // or the code of the read that failed, when the file is not finished.
  SysCode read(Input& input, size_t line_limit, const char* path = nullptr);

  // Each line of the file in turn, without its LF; too_long when it was cut
  // at the line limit.
  void line(std::string_view text, bool too_long = false) override;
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

  const ReadOptions& options_;
  ChooseMeasure choose_;
  Sink& sink_;
  uint64_t number_ = 0;
  // Until the kind is known: the lines so far, and the first two that are
  // neither blank nor comments.
  std::vector<Pending> pending_;
  std::vector<size_t> significant_;
  std::unique_ptr<LineReader> reader_;
};
