// input.cpp - a stream read block by block, and cut into lines.
//
// The buffer holds what is read but not yet taken; it grows only while what
// is pending fills it (a line that does not fit), and read_lines never lets
// a line grow it beyond the line limit, so memory does not grow with the
// file.
#include "input.h"

#include <cstring>

Input::Input(ReadBytes read, size_t block_size)
    : read_(std::move(read)), buffer_(block_size + 1, '\0') {}

void Input::take_into(size_t count, std::string& text) {
  if (begin_ != 0 || count < buffer_.size() / 2) {
    text.assign(buffer_.data() + begin_, count);
    begin_ += count;
    return;
  }
  size_t size = buffer_.size();
  text.swap(buffer_);
  if (buffer_.size() < size) buffer_.resize(size);
  memcpy(buffer_.data(), text.data() + count, end_ - count);
  end_ -= count;
  text.resize(count);
}

SysCode Input::more() {
  // The pending bytes to the front; the buffer larger when they fill it.
  if (begin_ > 0) {
    memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ + 1 >= buffer_.size()) buffer_.resize(buffer_.size() * 2);
  size_t got = 0;
  SysCode code = read_(reinterpret_cast<uint8_t*>(buffer_.data() + end_), buffer_.size() - 1 - end_, &got);
  if (code != 0) return code;
  at_end_ = got == 0;
  end_ += got;
  return 0;
}

SysCode read_lines(Input& input, LineSink& sink, size_t line_limit) {
  bool skipping = false;  // the rest of a line too long
  for (;;) {
    // Every whole line pending.
    for (;;) {
      std::string_view rest = input.pending();
      const char* lf = static_cast<const char*>(memchr(rest.data(), '\n', rest.size()));
      if (!lf) break;
      size_t length = static_cast<size_t>(lf - rest.data());
      bool go_on = skipping || sink.line(rest.substr(0, length), false);
      skipping = false;
      input.take(length + 1);
      if (!go_on) return 0;
    }
    size_t partial = input.pending().size();
    if (skipping) input.take(partial);
    if (partial > line_limit) {
      sink.line({}, true);
      skipping = true;
      input.take(partial);
    }
    if (input.at_end()) break;
    SysCode code = input.more();
    if (code != 0) return code;
  }
  if (!input.pending().empty() && !skipping) sink.line(input.pending(), false);
  input.take(input.pending().size());
  return 0;
}

SysCode read_small_file(const char* path, size_t limit, std::string& text) {
  StdStream file;
  SysCode code = os_open_file(path, &file, /*only_regular=*/true);
  if (code != 0) return code;
  text.clear();
  uint8_t block[4096];
  size_t got = 0;
  while ((code = os_read(file, block, sizeof block, &got)) == 0 && got > 0) {
    if (text.size() + got > limit) {
      code = 30;
      break;
    }
    text.append(reinterpret_cast<const char*>(block), got);
  }
  os_close_file(file);
  return code;
}
