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
  size_t pending = 0;
  uint8_t buffer[text_buffer_size] = {};
};

struct TextIn {
  StdStream stream;
  FileState state = FileState::Unopened;
  bool ended = false;  // the end of input is permanent
  size_t position = 0;
  size_t filled = 0;
  uint8_t buffer[text_buffer_size] = {};
};

extern TextIn Input;
extern TextOut Output;

// The result of the console operations since the last check (0: none failed).
// The first failure is kept; output operations do nothing while it is set.
extern int32_t IoResult;

void flush(TextOut& file);

// Appends bytes to the file's buffer, writing the buffer out whenever it
// fills. The common case, an open file with room to spare and no failure
// pending, is a plain copy; everything else goes through put_slow.
void put_slow(TextOut& file, const uint8_t* bytes, size_t size);
inline void put(TextOut& file, const uint8_t* bytes, size_t size) {
  if (IoResult == 0 && file.state == FileState::Open &&
      file.pending + size < text_buffer_size) {
    memcpy(file.buffer + file.pending, bytes, size);
    file.pending += size;
    return;
  }
  put_slow(file, bytes, size);
}

template <size_t N>
inline void write_text(TextOut& file, const char (&text)[N]) {
  put(file, reinterpret_cast<const uint8_t*>(text), N - 1);
}
void write_integer(TextOut& file, unsigned value);
void write_real(TextOut& file, Extended value);  // width 10, 5 decimals

// CR LF; on a character device the buffer is written out at every line end.
inline void write_line_end(TextOut& file) {
  put(file, reinterpret_cast<const uint8_t*>("\r\n"), 2);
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
void discard_line(TextIn& file);

// Throws an EInOutError when the result is not 0, and clears the result.
// The error is located at the io_fail call, which stands apart at every
// place io_check is written. io_fail is deliberately not marked noreturn:
// the compiler may merge calls to a noreturn function from several places
// into one, and the report would then name the wrong statement.
void io_fail();
inline void io_check() {
  if (IoResult != 0) io_fail();
}
