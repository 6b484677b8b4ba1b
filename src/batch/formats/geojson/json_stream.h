// json_stream.h - the bytes of a JSON file as RapidJSON's reader takes them,
// with the line of each, text sequences cut at their record separators, and
// no value held by the parser much beyond a limit.
//
// JsonStream is RapidJSON's input stream over an Input: it counts the LFs it
// gives, and in a text sequence it ends each record at its RS. JsonStack is
// the allocator of the parser's own stack, where a string or a number being
// read is kept until it ends: when that stack outgrows the limit, the stream
// skips the rest of the value unread (the parser sees it end early) and
// marks it truncated: a fault of its feature where the value is kept, and
// nothing where it is read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "input.h"

// What leads each record of a JSON text sequence (RFC 8142).
constexpr char json_record_separator = '\x1E';

inline bool is_json_digit(char c) { return c >= '0' && c <= '9'; }

class JsonStream {
 public:
  using Ch = char;
  explicit JsonStream(Input& input);

  // RapidJSON's stream: the next byte ('\0' at the end, or at a record's
  // end in a text sequence), taking it, and the bytes taken.
  Ch Peek() const { return *p_; }
  Ch Take() {
    Ch c = *p_;
    if (c != '\0') advance();  // the end, which the parser never takes
    return c;
  }
  size_t Tell() const { return taken_ + static_cast<size_t>(p_ - start_); }
  // Writing is never asked of a stream parsed in place of a copy.
  Ch* PutBegin() { std::abort(); }
  void Put(Ch) { std::abort(); }
  void Flush() {}
  size_t PutEnd(Ch*) { std::abort(); }

  // The line of the next byte, from 1.
  uint64_t line() const { return lf_ + 1; }
  // Skips the byte-order mark, if the stream starts with one, and blanks
  // (space, tab, CR and LF).
  void skip_byte_order_mark();
  void skip_blanks();
  // Whether every byte has been taken (also after a read that failed).
  bool at_end() const { return p_ == end_; }
  // The code of the read that failed, or 0.
  SysCode failure() const { return failure_; }

  // Text sequences: from here on, each RS ends a record. next_record skips
  // to the start of the next record, past the RS that leads it; false at the
  // end of the file.
  void cut_at_record_separators();
  bool next_record();
  // Whether the next byte ends the record (its RS, or the end of the file):
  // false for a NUL byte of the file itself.
  bool at_record_end() const { return p_ == end_ || p_ == record_end_; }
  // Skips to the start of the next line.
  void skip_line();
  // The next byte, and after it the rest of the bytes read, to the end of
  // the record, followed by a NUL: a reader may look ahead in them.
  const char* next() const { return p_; }
  // Takes the bytes before end, which hold lfs LFs, but for the last
  // strlen(stand_in) of them, which stand_in takes the place of.
  void take_ahead(const char* end, uint64_t lfs, const char* stand_in);
  // Whether only blanks lie between the start of the line and the next byte.
  bool at_line_start() const { return blank_line_before(p_); }

  // The parser's stack outgrew the limit while it read a value: the rest of
  // the value is skipped. A number is skipped to its last digit, which the
  // parser is about to take; a string to its closing quote, its escapes
  // checked as the parser would. Not when the last byte taken was a quote:
  // a string has just ended.
  void skip_long_value(bool number);
  // Whether a value was cut short since the last call.
  bool take_truncated() {
    bool truncated = truncated_;
    truncated_ = false;
    return truncated;
  }
  // Whether a string was cut short since the last call, and what was
  // skipped of it held an escape JSON does not have.
  bool take_malformed() {
    bool malformed = malformed_;
    malformed_ = false;
    return malformed;
  }

 private:
  void refill();
  void advance() {
    if (*p_ == '\n') ++lf_;
    if (++p_ == end_) refill();
  }
  void find_record_end();
  // The four hex digits that follow the u of an escape, taken; above 0xFFFF
  // when one is no hex digit (that one not taken).
  unsigned take_hex4();
  bool blank_line_before(const char* p) const;

  Input& input_;
  char* start_;          // the first byte kept (one before the next byte, once read)
  char* p_;              // the next byte
  char* end_;            // after the bytes read; '\0' lies there
  char* record_end_ = nullptr;  // the RS that ends this record, written '\0'
  bool records_ = false;
  size_t taken_ = 0;     // bytes dropped before start_
  bool blank_before_start_ = true;  // only blanks on start_'s line before it
  uint64_t lf_ = 0;
  bool truncated_ = false;
  bool malformed_ = false;
  SysCode failure_ = 0;
};

// The allocator of the parser's stack (RapidJSON's Allocator concept), for
// one parser at a time. The stream and the nesting depth tell it where a
// value begins on the stack.
class JsonStack {
 public:
  static const bool kNeedFree = true;
  // A value (string or number) held longer than this is cut short.
  static constexpr size_t value_limit = 1 << 20;
  // The stack never grows beyond this: the parse fails instead (TooLong).
  static constexpr size_t hard_limit = 64 << 20;
  struct TooLong {};

  void watch(JsonStream* stream, const size_t* depth) {
    stream_ = stream;
    depth_ = depth;
  }
  void* Malloc(size_t size) { return size ? Realloc(nullptr, 0, size) : nullptr; }
  void* Realloc(void* block, size_t old_size, size_t new_size);
  static void Free(void* block) { std::free(block); }

 private:
  JsonStream* stream_ = nullptr;
  const size_t* depth_ = nullptr;
  size_t checked_ = 0;  // the stack's size when it was last found too long
};
