// json_stream.cpp - refilling the stream, text sequences, and cutting short
// a value the parser would otherwise hold whole.
#include "json_stream.h"

#include <algorithm>
#include <cstring>

JsonStream::JsonStream(Input& input) : input_(input) {
  start_ = p_ = input_.data();
  end_ = start_ + input_.pending().size();
  refill();
}

void JsonStream::refill() {
  // The bytes taken go, but for the last (a quote there tells that a string
  // has just ended); those not yet taken stay, and more are read after them
  // when fewer than two are left.
  size_t next = static_cast<size_t>(p_ - start_);
  size_t drop = next > 0 ? next - 1 : 0;
  size_t record_end = record_end_ ? static_cast<size_t>(record_end_ - start_) - drop : 0;
  blank_before_start_ = blank_line_before(start_ + drop);
  input_.take(drop);
  taken_ += drop;
  if (end_ - p_ < 2 && !input_.at_end() && failure_ == 0) {
    SysCode code = input_.more();
    if (code != 0) failure_ = code;
  }
  start_ = input_.data();
  p_ = start_ + (next - drop);
  end_ = start_ + input_.pending().size();
  *end_ = '\0';
  record_end_ = record_end_ ? start_ + record_end : nullptr;
  if (records_ && !record_end_) find_record_end();
}

void JsonStream::skip_byte_order_mark() {
  // The mark may come in reads of a byte or two: nothing is taken yet.
  while (end_ - p_ < 3 && !input_.at_end() && failure_ == 0) {
    SysCode code = input_.more();
    if (code != 0) failure_ = code;
    start_ = p_ = input_.data();
    end_ = start_ + input_.pending().size();
    *end_ = '\0';
  }
  if (end_ - p_ >= 3 && memcmp(p_, "\xEF\xBB\xBF", 3) == 0) {
    p_ += 3;
    if (p_ == end_) refill();
  }
}

void JsonStream::skip_blanks() {
  while (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n') advance();
}

void JsonStream::cut_at_record_separators() {
  records_ = true;
  find_record_end();
}

void JsonStream::find_record_end() {
  record_end_ = static_cast<char*>(memchr(p_, json_record_separator, static_cast<size_t>(end_ - p_)));
  if (record_end_) *record_end_ = '\0';
}

bool JsonStream::next_record() {
  for (;;) {
    char* stop = record_end_ ? record_end_ : end_;
    lf_ += static_cast<uint64_t>(std::count(p_, stop, '\n'));
    p_ = stop;
    if (record_end_) {
      ++p_;
      record_end_ = nullptr;
      if (p_ == end_) refill();
      else find_record_end();
      return true;
    }
    if (input_.at_end() || failure_ != 0) return false;
    refill();
  }
}

void JsonStream::skip_line() {
  for (;;) {
    const char* lf = static_cast<const char*>(memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
    if (lf) {
      ++lf_;
      p_ = const_cast<char*>(lf) + 1;
      if (p_ == end_) refill();
      return;
    }
    p_ = end_;
    if (input_.at_end() || failure_ != 0) return;
    refill();
  }
}

void JsonStream::take_ahead(const char* end, uint64_t lfs, const char* stand_in) {
  size_t length = strlen(stand_in);
  p_ = const_cast<char*>(end) - length;
  memcpy(p_, stand_in, length);
  lf_ += lfs;
}

bool JsonStream::blank_line_before(const char* p) const {
  for (const char* q = p; q > start_; --q) {
    if (q[-1] == '\n') return true;
    if (q[-1] != ' ' && q[-1] != '\t' && q[-1] != '\r') return false;
  }
  return blank_before_start_;
}

void JsonStream::skip_long_value(bool number) {
  if (p_ > start_ && p_[-1] == '"') return;
  truncated_ = true;
  if (number) {
    while (is_json_digit(*p_)) {
      if (end_ - p_ < 2) refill();
      if (!is_json_digit(p_[1])) return;
      advance();
    }
    return;
  }
  // The parser is never within an escape here: it adds to its stack once
  // it has taken one whole. A control byte is left to the parser, whose
  // fault it is; a bad escape marks the string malformed.
  for (;;) {
    char c = *p_;
    if (c == '"' || static_cast<unsigned char>(c) < 0x20) return;
    advance();
    if (c != '\\' || malformed_) continue;
    c = *p_;
    if (static_cast<unsigned char>(c) < 0x20) return;
    if (memchr("\"\\/bfnrt", c, 8)) {
      advance();
    } else if (c != 'u') {
      malformed_ = true;
    } else {
      advance();
      unsigned code = take_hex4();
      // A high surrogate is followed by the escape of a low one.
      if (code >= 0xD800 && code <= 0xDBFF) {
        code = 0x10000;
        if (*p_ == '\\') {
          advance();
          if (*p_ == 'u') {
            advance();
            code = take_hex4();
            if (code < 0xDC00 || code > 0xDFFF) code = 0x10000;
          }
        }
      }
      if (code > 0xFFFF) malformed_ = true;
    }
  }
}

unsigned JsonStream::take_hex4() {
  unsigned code = 0;
  for (int i = 0; i < 4; ++i) {
    char c = *p_;
    unsigned digit = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                     : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                     : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                            : 16;
    if (digit == 16) return 0x10000;
    code = code * 16 + digit;
    advance();
  }
  return code;
}

void* JsonStack::Realloc(void* block, size_t old_size, size_t new_size) {
  if (new_size == 0) {
    std::free(block);
    return nullptr;
  }
  if (!block || new_size <= old_size) checked_ = 0;  // a stack new or shrunk holds no value yet
  // Each level of nesting keeps two counts on the stack; what lies above
  // them is the value being read.
  if (new_size > old_size && stream_ && depth_) {
    size_t nesting = (*depth_ + 1) * 2 * sizeof(unsigned) + 64;
    if (old_size >= nesting + value_limit) {
      // A number when every byte added since the last look is a number's.
      const char* bytes = static_cast<const char*>(block);
      bool number = true;
      for (size_t i = std::max(checked_, old_size - value_limit / 2); i < old_size && number; ++i)
        number = is_json_digit(bytes[i]) || memchr("+-.eE", bytes[i], 5) != nullptr;
      stream_->skip_long_value(number);
      checked_ = old_size;
    }
  }
  if (new_size > hard_limit) throw TooLong{};
  void* grown = std::realloc(block, new_size);
  if (!grown) throw TooLong{};
  return grown;
}
