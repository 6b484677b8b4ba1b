// text_io.h - the console text files: standard input and standard output,
// each through a 128-byte buffer and opened on first use, the operations the
// dialogue performs on them, and the input/output result they set.
//
// An operation that fails does not throw: it sets the input/output result,
// and io_check, run after every console statement, turns a non-zero result
// into an EInOutError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "extended.h"
#include "platform.h"
#include "write_number.h"

enum IoCode : int32_t {
  ReadBeyondEnd = 100,
  InputNotOpen = 104,
  OutputNotOpen = 105,
  InvalidNumericInput = 106,
};

enum class FileState : uint8_t { Unopened, Open, Failed };

constexpr size_t text_buffer_size = 128;

struct TextOut {
  StdStream stream;
  FileState state = FileState::Unopened;
  bool flush_at_line_end = false;  // on a character device
  size_t pending = 0;              // below text_buffer_size between operations
  // Room for twice the buffer, so that a whole line always fits after what is
  // pending; once text_buffer_size bytes are pending they are written out
  // and the rest moves to the front.
  uint8_t buffer[2 * text_buffer_size] = {};
};

struct TextIn {
  StdStream stream;
  FileState state = FileState::Unopened;
  bool ended = false;  // the end of input is permanent
  size_t position = 0;
  size_t filled = 0;
  // Room after what a read fills: the byte after the last one read is always
  // 0, which stops a scan for the end of a number's run of bytes, and the
  // scan, 8 bytes at a time, may look at the 7 after that.
  uint8_t buffer[text_buffer_size + 8] = {};
};

extern TextIn Input;
extern TextOut Output;

// The result of the console operations since the last check (0: none failed).
// The first failure is kept; output operations do nothing while it is set.
extern int32_t IoResult;

// Writes out what is pending.
void flush(TextOut& file);

// Whether a line can go into the file's buffer: no failure pending and the
// file open. The file is opened on first use; one that cannot be opened
// fails.
bool open_for_output(TextOut& file);
inline bool ready(TextOut& file) {
  return (IoResult == 0 && file.state == FileState::Open) || open_for_output(file);
}

// The parts of a line: text, an unsigned integer, or a real written with
// width 10 and 5 decimals. append writes a part at out and returns its end;
// a part takes at most Longest bytes.
template <class Part>
struct Longest;
template <size_t N>
struct Longest<char[N]> {
  static constexpr size_t value = N - 1;
};
template <>
struct Longest<unsigned> {
  static constexpr size_t value = 10;
};
template <>
struct Longest<Extended> {
  static constexpr size_t value = real_text_max - 1;
};

template <size_t N>
inline uint8_t* append(uint8_t* out, const char (&text)[N]) {
  memcpy(out, text, N - 1);
  return out + N - 1;
}
uint8_t* append(uint8_t* out, unsigned value);
uint8_t* append(uint8_t* out, Extended value);

// Writes out the first text_buffer_size bytes of the buffer, which are
// pending, and moves the rest to the front.
void write_full(TextOut& file);

// A line of the given parts and CR LF, put straight into the buffer, which
// always has room for it. The buffer is written out whenever it fills, and on
// a character device also at the line end.
template <class... Parts>
inline void write_line(TextOut& file, const Parts&... parts) {
  static_assert((Longest<Parts>::value + ... + 2) <= text_buffer_size);
  if (!ready(file)) return;
  uint8_t* out = file.buffer + file.pending;
  ((out = append(out, parts)), ...);
  memcpy(out, "\r\n", 2);
  size_t pending = static_cast<size_t>(out + 2 - file.buffer);
  file.pending = pending;
  if (pending >= text_buffer_size) write_full(file);
  if (IoResult == 0 && file.flush_at_line_end) flush(file);
}

// A number is the next run of bytes above 32, after skipping bytes 0 to 32.
// Input that ends before a number begins is "read beyond end of file"; an
// invalid run, or an integer outside lowest..highest, is invalid numeric
// input. Either way the value is 0.
int32_t read_integer(TextIn& file, int32_t lowest, int32_t highest);
// A real beyond the extended range throws EOverflow, located at the caller.
Extended read_real(TextIn& file);

// Skips everything up to and including the next LF, or to the end of input.
// Mostly the LF is the next byte in the buffer.
void discard_line_slow(TextIn& file);
inline void discard_line(TextIn& file) {
  if (file.position < file.filled && file.buffer[file.position] == '\n') {
    file.position += 1;
    return;
  }
  discard_line_slow(file);
}

// Throws an EInOutError when the result is not 0, and clears the result.
// The error is located at the io_fail call, which stands apart at every
// place io_check is written. io_fail is deliberately not marked noreturn:
// the compiler may merge calls to a noreturn function from several places
// into one, and the report would then name the wrong statement.
void io_fail();
inline void io_check() {
  if (IoResult != 0) io_fail();
}
