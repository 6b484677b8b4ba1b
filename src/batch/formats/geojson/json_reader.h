// json_reader.h - RapidJSON's SAX reader over a JsonStream, its stack on a
// JsonStack, taking any JSON number, however large or small its exponent.
//
// With numbers handed over as their text, RapidJSON still works out their
// value as it reads them, only to stop at one beyond the double range
// (kParseErrorNumberTooBig): 1e400 in a property would end the whole text.
// The stream RapidJSON reads a number through is ours here: it keeps each
// byte as the number's text, and gives the parser's arithmetic a zero for
// every byte it takes, so the value it works out is always 0 and never too
// big. The grammar is still RapidJSON's, checked by what Peek shows; only
// the value, which is never used with kParseNumbersAsStringsFlag, is lost.
// A coordinate's text is read by read_coordinate, which tells an overflow.
// This leans on the number parser of RapidJSON 1.1.0, whose reader.h
// cmake/rapidjson.cmake pins.
#pragma once

#include <rapidjson/reader.h>

#include "json_stream.h"

using JsonReader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonStack>;

template <>
template <>
class rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>,
                               JsonStack>::NumberStream<JsonStream, true, true> {
 public:
  typedef char Ch;

  NumberStream(GenericReader& reader, JsonStream& is) : is_(is), stack_stream_(reader.stack_) {}

  Ch Peek() const { return is_.Peek(); }
  // Every byte taken is kept; its value to the parser is '0'.
  Ch TakePush() {
    stack_stream_.Put(is_.Peek());
    is_.Take();
    return '0';
  }
  Ch Take() { return TakePush(); }
  void Push(char c) { stack_stream_.Put(c); }
  size_t Tell() { return is_.Tell(); }
  size_t Length() { return stack_stream_.Length(); }
  const char* Pop() {
    stack_stream_.Put('\0');
    return stack_stream_.Pop();
  }

 private:
  NumberStream(const NumberStream&) = delete;
  NumberStream& operator=(const NumberStream&) = delete;

  JsonStream& is_;
  StackStream<char> stack_stream_;
};
