/* floor.c - the least a run of the calculator can cost while it keeps the
   dialogue's buffering: start, read all of standard input in 128-byte reads,
   and write as many bytes as the calculator writes for that input (the
   first argument) in 128-byte writes. Compiled and linked as the calculator
   is (CMakeLists.txt). */
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char buffer[128];
  long remaining = argc > 1 ? atol(argv[1]) : 0;
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  while (remaining > 0) {
    long n = remaining < (long)sizeof buffer ? remaining : (long)sizeof buffer;
    if (write(1, buffer, (size_t)n) != n) return 1;
    remaining -= n;
  }
  return 0;
}
