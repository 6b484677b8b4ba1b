// text_io.cpp - buffered console input and output.
//
// Input ends for good when the system delivers no more bytes or at a byte 26
// (Ctrl+Z), which is never consumed. Output is written out whenever the buffer
// fills, and on a character device also at every line end, so that a prompt
// is on the screen before the program waits; on a file or pipe nothing is
// written before 128 bytes are pending or the program ends.
#include "text_io.h"

#include <array>
#include <bit>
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

bool open_for_output(TextOut& file) { return IoResult == 0 && open(file); }

void write_full(TextOut& file) {
  SysCode code = os_write_all(file.stream, file.buffer, text_buffer_size);
  if (code != 0) {
    file.pending = 0;
    fail(code);
    return;
  }
  file.pending -= text_buffer_size;
  // All of the second half, whatever is pending there: a copy of fixed size
  // is a few moves.
  memcpy(file.buffer, file.buffer + text_buffer_size, text_buffer_size);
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
    file.buffer[got] = 0;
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

// The first byte from p on that is not above the blank, 8 bytes at a time.
// In a 64-bit word whose first byte is its lowest, the top bit of
// (byte - 33) & ~byte is set for the first byte from 0 to 32: a borrow
// reaches only the bytes after it.
const uint8_t* end_of_run(const uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ones = 0x0101010101010101u;
    for (;; p += 8) {
      uint64_t word;
      memcpy(&word, p, 8);
      uint64_t blank = (word - 0x21 * ones) & ~word & 0x80 * ones;
      if (blank != 0) return p + std::countr_zero(blank) / 8;
    }
  }
  while (*p > ' ') ++p;
  return p;
}

// A number's run of bytes: where it stands and its length.
struct Run {
  const char* bytes;
  size_t length;
};

// read_run's slow path, for a run that is not wholly in the buffer: skips to
// the run, refilling the buffer as needed, and copies it into spill. Returns
// its length, 0 when input ends before a run begins, or limit + 1 when the
// run is longer than limit (the rest of it is left to be discarded with the
// line).
[[gnu::noinline]] size_t copy_run(TextIn& file, char* spill, size_t limit) {
  int c;
  while ((c = peek(file)) != -1 && c <= ' ') file.position += 1;
  size_t length = 0;
  // Each piece of the run in the buffer is copied at once (byte 26 is below
  // the blank, so it ends a run like any other); peek refills the buffer
  // when the run goes on past its end.
  while (peek(file) > ' ') {
    const uint8_t* start = file.buffer + file.position;
    size_t n = static_cast<size_t>(end_of_run(start) - start);
    if (n > limit - length) return limit + 1;
    memcpy(spill + length, start, n);
    length += n;
    file.position += n;
  }
  return length;
}

// Reads the next number's run of bytes, after skipping bytes 0 to 32. A run
// that begins and ends within the buffer, as nearly every one does, stays
// where it is; any other goes through copy_run into spill. The length is as
// copy_run gives it.
[[gnu::always_inline]] inline Run read_run(TextIn& file, char* spill, size_t limit) {
  const uint8_t* p = file.buffer + file.position;
  const uint8_t* end = file.buffer + file.filled;
  while (p < end && *p <= ' ' && *p != end_of_file_byte) ++p;
  const uint8_t* start = p;
  p = end_of_run(p);  // the 0 after the last byte read ends it at the latest
  if (start == p || p == end) {
    file.position = static_cast<size_t>(start - file.buffer);
    return {spill, copy_run(file, spill, limit)};
  }
  file.position = static_cast<size_t>(p - file.buffer);
  size_t length = static_cast<size_t>(p - start);
  return {reinterpret_cast<const char*>(start), length > limit ? limit + 1 : length};
}

// "00" to "99": the two digits of each number below 100.
constexpr auto digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The decimal digits of value, ending just before end, two at a time.
void put_digits(unsigned value, uint8_t* end) {
  while (value >= 100) {
    end -= 2;
    memcpy(end, &digit_pairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (value < 10) end[-1] = static_cast<uint8_t>('0' + value);
  else memcpy(end - 2, &digit_pairs[2 * value], 2);
}

}  // namespace

uint8_t* append(uint8_t* out, unsigned value) {
  // The number of digits: with 1233 / 4096 for log10(2), a value of bit
  // width w has t = floor(w log10(2)) digits, or t + 1 from 10^t on.
  static constexpr uint32_t powers[] = {1,      10,      100,      1000,      10000,
                                        100000, 1000000, 10000000, 100000000, 1000000000};
  unsigned t = static_cast<unsigned>(std::bit_width(value | 1) * 1233) >> 12;
  unsigned count = t + ((value | 1) >= powers[t]);
  put_digits(value, out + count);
  return out + count;
}

uint8_t* append(uint8_t* out, Extended value) {
  char text[real_text_max];
  size_t length = format_real(value, text);
  memcpy(out, text, length);
  return out + length;
}

void flush(TextOut& file) {
  if (file.state != FileState::Open || file.pending == 0) return;
  SysCode code = os_write_all(file.stream, file.buffer, file.pending);
  file.pending = 0;
  if (code != 0) fail(code);
}

int32_t read_integer(TextIn& file, int32_t lowest, int32_t highest) {
  char spill[integer_run_max];
  Run run = read_run(file, spill, integer_run_max);
  if (run.length == 0) {
    fail(ReadBeyondEnd);
    return 0;
  }
  IntegerRead read = run.length > integer_run_max ? IntegerRead{ReadStatus::Invalid, 0}
                                                  : parse_integer(run.bytes, run.length);
  if (read.status != ReadStatus::Ok || read.value < lowest || read.value > highest) {
    fail(InvalidNumericInput);
    return 0;
  }
  return read.value;
}

[[gnu::noinline, gnu::noclone]] Extended read_real(TextIn& file) {
  char spill[real_run_max];
  Run run = read_run(file, spill, real_run_max);
  if (run.length == 0) {
    fail(ReadBeyondEnd);
    return Extended();
  }
  RealRead read = run.length > real_run_max ? RealRead{ReadStatus::Invalid, Extended()}
                                            : parse_real(run.bytes, run.length);
  if (read.status == ReadStatus::Overflow) throw EOverflow(CALLER_LOCATION());
  if (read.status == ReadStatus::Invalid) fail(InvalidNumericInput);
  return read.value;
}

void discard_line_slow(TextIn& file) {
  for (;;) {
    const uint8_t* p = file.buffer + file.position;
    const uint8_t* end = file.buffer + file.filled;
    while (p < end && *p != '\n' && *p != end_of_file_byte) ++p;
    file.position = static_cast<size_t>(p - file.buffer);
    if (p < end && *p == '\n') {
      file.position += 1;
      return;
    }
    if (refill(file) == -1) return;
  }
}

[[gnu::noinline, gnu::noclone]] void io_fail() {
  int32_t code = IoResult;
  IoResult = 0;
  throw EInOutError(code, CALLER_LOCATION());
}
