// file_reader.cpp - telling the format of a file and handing it to the
// reader of its format, whole or line by line.
//
// The formats of whole files are asked first, with as many of the first
// bytes as they need (formats.h); then the kinds not read are told
// (unread_kinds.h), and the file is their fault. Else it is a file of
// lines: the first two that are neither blank nor comments are kept until
// the formats of lines are asked of them, so that a piece cut from the
// middle of a file reads as well as the whole file.
#include "file_reader.h"

#include "formats.h"
#include "unread_kinds.h"


FileReader::FileReader(const ReadOptions& options, ChooseMeasure choose, Sink& sink)
    : options_(options), choose_(std::move(choose)), sink_(sink) {}

SysCode FileReader::read(Input& input, size_t line_limit, const char* path) {
  name_ = path ? path : "";
  const Format* format = options_.format;
  SysCode code = input.more();
  // The formats of whole files, each with more of the first bytes while it
  // answers More and has fewer than it needs.
  while (code == 0 && !format) {
    std::string_view start = input.pending();
    bool more = false;
    for (const Format& f : formats) {
      if (!f.open || format) continue;
      Identified said = f.identify(start, name_);
      if (said == Identified::Yes) format = &f;
      more |= said == Identified::More && start.size() < f.identify_size;
    }
    if (format || !more || input.at_end()) break;
    code = input.more();
  }
  if (code != 0) return code;
  if (!options_.format) {
    // The kinds not read are told from the same bytes however the reads
    // cut them (unread_start): read until they are all there, which for a
    // format of lines is never past the lines it is told from.
    bool complete = false;
    while (code == 0 && !format && !input.at_end() && (unread_start(input.pending(), &complete), !complete))
      code = input.more();
    if (code != 0) return code;
    std::string_view start = input.pending();
    if (!format) start = start.substr(0, unread_start(start, &complete));
    if (const UnreadKind* unread = unread_kind_of(start, name_, format != nullptr)) {
      sink_.file_fault(unread_message(*unread, name_));
      return 0;
    }
  }
  if (format && format->open) return format->open(path, input, options_, choose_, sink_);
  code = read_lines(input, *this, line_limit);
#ifndef CONTOUR_AREA_NO_THREADS
  // Whole lines at a time, from where a contour begins, until a place
  // where they are not so cut; then line by line again.
  while (code == 0 && whole_) {
    code = cut_lines(input);
    if (code == 0 && !whole_) code = read_lines(input, *this, line_limit);
  }
#endif
  if (code == 0) finish();
  return code;
}

bool FileReader::line(std::string_view text, bool too_long) {
  ++number_;
  if (number_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (is_comment_line(text) && !too_long) return true;
  if (reader_) {
    hand_on(text, number_, too_long);
#ifndef CONTOUR_AREA_NO_THREADS
    // Where no contour is open, the lines may go whole from here on.
    if (cutting_ && !too_long && reader_->ends_contour(text, false)) {
      pipeline_->add_lines(lines_, set_up_, *measure_);
      whole_ = true;
      return false;
    }
#endif
    return true;
  }
  bool blank = is_blank_line(text) && !too_long;
  // Blank lines before the first line, or after another, change nothing:
  // they are not kept, so that no run of them makes memory grow.
  if (blank && (pending_.empty() || pending_.back().blank)) return true;
  if (!blank) significant_.push_back(pending_.size());
  pending_.push_back({std::string(too_long ? std::string_view() : text), number_, too_long, blank});
  if (significant_.size() == 2) decide();
  return true;
}

void FileReader::finish() {
  if (!reader_) decide();
#ifndef CONTOUR_AREA_NO_THREADS
  if (cutting_) pipeline_->add_lines(lines_, set_up_, *measure_);
#endif
  reader_->finish();
}

#ifndef CONTOUR_AREA_NO_THREADS
namespace {

// Lines go to the pipeline in pieces of about this many bytes.
constexpr size_t piece_size = 1 << 18;

// The LFs in text: counted a block at a time in 32 bits, which compilers
// make vector code of (std::count's 64-bit count, they do not).
uint64_t count_lfs(std::string_view text) {
  uint64_t total = 0;
  for (size_t at = 0; at < text.size(); at += 4096) {
    std::string_view block = text.substr(at, 4096);
    uint32_t count = 0;
    for (char c : block) count += c == '\n';
    total += count;
  }
  return total;
}


}  // namespace

void FileReader::hand_on_lines() {
  size_t count = lines_.lines.size();
  if (count == 0) return;
  size_t cut = count;
  auto line = [&](size_t i) { return lines_.text_of(i); };
  if (!reader_->ends_contour(line(count - 1), lines_.lines[count - 1].too_long)) {
    for (cut = count - 1; cut > 0; --cut)
      if (reader_->begins_contour(line(cut - 1), lines_.lines[cut - 1].too_long, line(cut),
                                  lines_.lines[cut].too_long))
        break;
  }
  if (cut == 0) return;
  // The rest goes before the lines to come, in the buffers the pipeline
  // gives back.
  rest_.clear();
  for (size_t i = cut; i < count; ++i) rest_.add(line(i), lines_.lines[i].number, lines_.lines[i].too_long);
  lines_.text.resize(lines_.lines[cut - 1].end);
  lines_.lines.resize(cut);
  pipeline_->add_lines(lines_, set_up_, *measure_);
  for (size_t i = 0; i < rest_.lines.size(); ++i)
    lines_.add(rest_.text_of(i), rest_.lines[i].number, rest_.lines[i].too_long);
}

// Whole lines of the pending input, up to the last that ends a contour, go
// to the pipeline, as long as there are such lines and no line too long:
// then the lines go one by one again (whole_ is false), as they do at the
// end.
SysCode FileReader::cut_lines(Input& input) {
  for (;;) {
    std::string_view pending = input.pending();
    size_t cut = input.at_end() ? pending.size() : 0;
    // Back from the last whole line.
    for (size_t end = pending.rfind('\n'); cut == 0 && end != std::string_view::npos;) {
      size_t begin = end == 0 ? std::string_view::npos : pending.rfind('\n', end - 1);
      std::string_view line = pending.substr(begin + 1, end - (begin + 1));
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (reader_->ends_contour(line, false)) cut = end + 1;
      end = begin;
    }
    if (cut == 0) {  // no such line, or none whole yet
      whole_ = false;
      return 0;
    }
    lines_.first = number_ + 1;
    number_ += count_lfs(pending.substr(0, cut));
    input.take_into(cut, lines_.text);
    pipeline_->add_lines(lines_, set_up_, *measure_);
    if (input.at_end()) {
      whole_ = false;
      return 0;
    }
    if (SysCode code = input.more(); code != 0) return code;
  }
}

#endif

// A line to the reader, or to the pipeline's, whole pieces at a time.
void FileReader::hand_on(std::string_view text, uint64_t number, bool too_long) {
#ifndef CONTOUR_AREA_NO_THREADS
  if (cutting_) {
    if (lines_.text.size() >= piece_size) {
      size_t last = lines_.lines.size() - 1;
      if (reader_->begins_contour(lines_.text_of(last), lines_.lines[last].too_long, text, too_long))
        pipeline_->add_lines(lines_, set_up_, *measure_);
    }
    return lines_.add(text, number, too_long);
  }
#endif
  reader_->line(text, number, too_long);
}

void FileReader::decide() {
  std::string_view first, second;
  if (significant_.size() > 0) first = pending_[significant_[0]].text;
  if (significant_.size() > 1) second = pending_[significant_[1]].text;

  // The formats of lines that are told from them, then the one of every
  // file of lines.
  const Format* format = options_.format;
  for (const Format& f : formats)
    if (!format && f.open_lines && f.claims && f.claims(first, second)) format = &f;
  for (const Format& f : formats)
    if (!format && f.open_lines && !f.claims) format = &f;
  reader_ = format->open_lines(options_, sink_);
  // A file of nothing but blank lines and comments has no layout to tell.
  Layout layout;
  if (!significant_.empty()) layout = reader_->set_up(first, second);
  Measure& measure = choose_(layout);
  reader_->measure_with(measure);
#ifndef CONTOUR_AREA_NO_THREADS
  // Cut for the pipeline when there are lines to come.
  if (pipeline_ && significant_.size() == 2) {
    cutting_ = true;
    set_up_ = std::make_shared<const LineSetUp>(LineSetUp{format, &options_, std::string(first), std::string(second)});
    measure_ = &measure;
  }
#endif
  size_t header = layout.header ? significant_[0] : pending_.size();
  std::vector<Pending> lines = std::move(pending_);
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != header) hand_on(lines[i].text, lines[i].number, lines[i].too_long);
}
