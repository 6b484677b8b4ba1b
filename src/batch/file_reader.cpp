// file_reader.cpp - telling a point list from a WKT file and handing each
// line to the reader of its kind.
//
// A file is WKT when a field of its first line, or of its second after a
// header, begins with POLYGON or MULTIPOLYGON; otherwise it is a point list.
// The first two lines that are neither blank nor comments are kept until
// then, so that a piece cut from the middle of a file reads as well as the
// whole file.
#include "file_reader.h"

namespace {

bool is_comment(std::string_view text) {
  std::string_view trimmed = trim_blanks(text);
  return !trimmed.empty() && trimmed.front() == '#';
}

}  // namespace

FileReader::FileReader(const ReadOptions& options, Sink& sink)
    : options_(options), sink_(sink) {}

void FileReader::line(std::string_view text, bool too_long) {
  ++number_;
  if (number_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (is_comment(text) && !too_long) return;
  if (points_ || wkt_) return pass(text, number_, too_long);
  bool blank = is_blank_line(text) && !too_long;
  // Blank lines before the first line, or after another, change nothing:
  // they are not kept, so that no run of them makes memory grow.
  if (blank && (pending_.empty() || pending_.back().blank)) return;
  if (!blank) significant_.push_back(pending_.size());
  pending_.push_back({std::string(too_long ? std::string_view() : text), number_, too_long, blank});
  if (significant_.size() == 2) decide();
}

void FileReader::finish() {
  if (!points_ && !wkt_) decide();
  if (points_) points_->finish();
}

void FileReader::decide() {
  std::string_view first, second;
  if (significant_.size() > 0) first = pending_[significant_[0]].text;
  if (significant_.size() > 1) second = pending_[significant_[1]].text;

  Kind kind = options_.kind;
  if (kind == Kind::Detect) {
    std::vector<std::string_view> fields;
    std::string scratch;
    Separator separator = detect_separator(first.empty() ? second : first);
    if (separator == Separator::Blanks) separator = Separator::Comma;  // one field
    split_fields(first, separator, fields, scratch);
    bool wkt = geometry_field(fields) >= 0;
    if (!wkt && !second.empty()) {
      split_fields(second, separator, fields, scratch);
      wkt = geometry_field(fields) >= 0;
    }
    kind = wkt ? Kind::Wkt : Kind::Points;
  }

  size_t skip = pending_.size();  // the header line, if any
  if (kind == Kind::Wkt) {
    wkt_.emplace(options_, sink_, range_);
    if (wkt_->set_up(first, second) && !significant_.empty()) skip = significant_[0];
  } else {
    points_.emplace(options_, sink_, range_);
  }
  std::vector<Pending> lines = std::move(pending_);
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != skip) pass(lines[i].text, lines[i].number, lines[i].too_long);
}

void FileReader::pass(std::string_view text, uint64_t number, bool too_long) {
  if (points_) points_->line(text, number, too_long);
  else wkt_->line(text, number, too_long);
}
