// text_io.cpp - buffered console input and output.
//
// Input ends for good when the system delivers no more bytes or at a byte 26
// (Ctrl+Z), which is never consumed. Output is written out whenever the buffer
// fills, and on a character device also at every line end, so that a prompt
// is on the screen before the program waits; on a file or pipe nothing is
// written before 128 bytes are pending or the program ends.
#include "text_io.h"

#include <cstring>

#include "failure.h"
#include "read_number.h"
#include "write_number.h"

TextIn Input{StdStream::Input};
TextOut Output{StdStream::Output};
int32_t IoResult = 0;

namespace {

constexpr size_t integer_run_max = 32;
constexpr size_t real_run_max = 64;
constexpr uint8_t end_of_file_byte = 26;

void fail(int32_t code) {
  if (IoResult == 0) IoResult = code;
}

bool open(TextOut& file) {
  if (file.state == FileState::Unopened) {
    file.state = os_is_open(file.stream) ? FileState::Open : FileState::Failed;
    file.flush_at_line_end =
        file.state == FileState::Open && os_is_char_device(file.stream);
  }
  if (file.state == FileState::Failed) fail(OutputNotOpen);
  return file.state == FileState::Open;
}

}  // namespace

void put_slow(TextOut& file, const uint8_t* bytes, size_t size) {
  if (IoResult != 0 || !open(file)) return;
  while (size > 0) {
    size_t room = text_buffer_size - file.pending;
    size_t n = size < room ? size : room;
    memcpy(file.buffer + file.pending, bytes, n);
    file.pending += n;
    bytes += n;
    size -= n;
    if (file.pending == text_buffer_size) {
      flush(file);
      if (IoResult != 0) return;
    }
  }
}

namespace {

// peek's slow path: opens the file, refills the buffer, finds the end.
// A failed open or read sets the result and ends the input there. Once input
// has ended the buffer is empty or its next byte is 26, so peek's fast path
// never reads past the end.
[[gnu::noinline]] int refill(TextIn& file) {
  if (file.ended) return -1;
  if (file.state == FileState::Unopened) {
    file.state = os_is_open(file.stream) ? FileState::Open : FileState::Failed;
    if (file.state == FileState::Failed) fail(InputNotOpen);
  }
  if (file.state != FileState::Open) {
    file.ended = true;
    return -1;
  }
  if (file.position == file.filled) {
    size_t got = 0;
    SysCode code = os_read(file.stream, file.buffer, text_buffer_size, &got);
    if (code != 0) fail(code);
    file.position = 0;
    file.filled = got;
    if (got == 0) {
      file.ended = true;
      return -1;
    }
  }
  if (file.buffer[file.position] == end_of_file_byte) {
    file.ended = true;
    return -1;
  }
  return file.buffer[file.position];
}

// The next byte of input without consuming it, or -1 at the end of input.
inline int peek(TextIn& file) {
  if (file.position < file.filled && file.buffer[file.position] != end_of_file_byte)
    return file.buffer[file.position];
  return refill(file);
}

// Reads the next number's run of bytes into run. Returns its length, 0 when
// input ends before a run begins, or limit + 1 when the run is longer than
// limit (the rest of it is left to be discarded with the line).
size_t read_run(TextIn& file, char* run, size_t limit) {
  int c;
  while ((c = peek(file)) != -1 && c <= ' ') file.position += 1;
  size_t length = 0;
  // The run is copied straight from the buffer (byte 26 is below the blank,
  // so it ends a run like any other); peek refills the buffer when the run
  // goes on past its end.
  while (peek(file) > ' ') {
    size_t position = file.position;
    const size_t filled = file.filled;
    while (position < filled && file.buffer[position] > ' ') {
      if (length == limit) return limit + 1;
      run[length++] = static_cast<char>(file.buffer[position++]);
    }
    file.position = position;
  }
  return length;
}

}  // namespace

void write_integer(TextOut& file, unsigned value) {
  char digits[11];
  size_t n = sizeof digits;
  do digits[--n] = static_cast<char>('0' + value % 10);
  while ((value /= 10) != 0);
  put(file, reinterpret_cast<const uint8_t*>(digits + n), sizeof digits - n);
}

void write_real(TextOut& file, Extended value) {
  char text[real_text_max];
  size_t length = format_real(value, text);
  put(file, reinterpret_cast<const uint8_t*>(text), length);
}

void flush(TextOut& file) {
  if (file.state != FileState::Open || file.pending == 0) return;
  SysCode code = os_write_all(file.stream, file.buffer, file.pending);
  file.pending = 0;
  if (code != 0) fail(code);
}

int32_t read_integer(TextIn& file, int32_t lowest, int32_t highest) {
  char run[integer_run_max];
  size_t length = read_run(file, run, integer_run_max);
  if (length == 0) {
    fail(ReadBeyondEnd);
    return 0;
  }
  IntegerRead read = length > integer_run_max ? IntegerRead{ReadStatus::Invalid, 0}
                                              : parse_integer(run, length);
  if (read.status != ReadStatus::Ok || read.value < lowest || read.value > highest) {
    fail(InvalidNumericInput);
    return 0;
  }
  return read.value;
}

[[gnu::noinline, gnu::noclone]] Extended read_real(TextIn& file) {
  char run[real_run_max];
  size_t length = read_run(file, run, real_run_max);
  if (length == 0) {
    fail(ReadBeyondEnd);
    return Extended();
  }
  RealRead read = length > real_run_max ? RealRead{ReadStatus::Invalid, Extended()}
                                        : parse_real(run, length);
  if (read.status == ReadStatus::Overflow) throw EOverflow(CALLER_LOCATION());
  if (read.status == ReadStatus::Invalid) fail(InvalidNumericInput);
  return read.value;
}

void discard_line(TextIn& file) {
  int c;
  while ((c = peek(file)) != -1) {
    file.position += 1;
    if (c == '\n') return;
  }
}

[[gnu::noinline, gnu::noclone]] void io_fail() {
  int32_t code = IoResult;
  IoResult = 0;
  throw EInOutError(code, CALLER_LOCATION());
}
