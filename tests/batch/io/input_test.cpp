// The input's blocks: bytes taken into a text, by handing the buffer over or
// by copying, and the reading going on after either.
#include "input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A stream of the bytes 0 to 250 over and over, served as far as each read asks.
struct Stream {
  std::string bytes;
  size_t at = 0;

  explicit Stream(size_t size) {
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(i % 251);
  }
  ReadBytes reader() {
    return [this](uint8_t* buffer, size_t size, size_t* got) -> SysCode {
      *got = std::min(size, bytes.size() - at);
      memcpy(buffer, bytes.data() + at, *got);
      at += *got;
      return 0;
    };
  }
};

// Counts taken from the front of what is pending after each read: most of a
// block (the buffer handed over), a little (copied), after a byte taken
// (copied, as the bytes no longer begin the buffer), and all of it. Every
// byte must come out once, in order, whatever text held before.
TEST(Input, TakeIntoGivesEveryByteOnceInOrder) {
  const size_t block = 64;
  Stream stream(20000);
  Input input(stream.reader(), block);
  std::string out, text = "stale";
  for (size_t round = 0; !input.at_end(); ++round) {
    ASSERT_EQ(input.more(), 0);
    size_t pending = input.pending().size();
    switch (round % 4) {
      case 0: input.take_into(pending * 3 / 4, text); break;
      case 1: input.take_into(std::min<size_t>(pending, 5), text); break;
      case 2:
        if (pending == 0) continue;
        out += input.pending()[0];
        input.take(1);
        input.take_into(pending - 1, text);
        break;
      case 3: input.take_into(pending, text); break;
    }
    out += text;
  }
  out += input.pending();
  EXPECT_TRUE(out == stream.bytes) << out.size() << " bytes out of " << stream.bytes.size();
}

}  // namespace
