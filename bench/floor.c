/* floor.c - the least a run of the calculator can cost: start, read all of
   standard input, write one line. Built statically, like the calculator. */
#include <unistd.h>

int main(void) {
  static char buffer[4096];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  static const char line[] = "The area of a contour is:   1.00000ha\r\n";
  return write(1, line, sizeof line - 1) == sizeof line - 1 ? 0 : 1;
}
