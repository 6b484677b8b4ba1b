// line_piece.cpp - a piece of a file of lines read on any thread, as the
// file's own reader would read it.
#include "line_piece.h"

#include <memory>

namespace {

// What a reader says as it is set up, and so again on each thread: said
// once already.
struct Unsaid final : Sink {
  void contour(const Contour&) override {}
  void file_fault(std::string_view) override {}
  void note(std::string_view) override {}
};

}  // namespace

void read_line_piece(const LineSetUp& set_up, const TextLines& lines, const Measure& measure_of,
                     Block& block, CoordinateRange& range) {
  Unsaid unsaid;
  std::unique_ptr<LineReader> reader = set_up.format->open_lines(*set_up.options, unsaid);
  MeasureCopy measure(measure_of, block);
  reader->set_up(set_up.first, set_up.second);
  reader->measure_with(measure);
  for (size_t i = 0; i < lines.lines.size(); ++i)
    reader->line(lines.text_of(i), lines.lines[i].number, lines.lines[i].too_long);
  // Whole lines: each as line takes it.
  std::string_view text = lines.lines.empty() ? std::string_view(lines.text) : std::string_view();
  for (uint64_t number = lines.first; !text.empty(); ++number) {
    size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_comment_line(line)) reader->line(line, number, false);
  }
  reader->finish();
  range.add(measure.range());
}
