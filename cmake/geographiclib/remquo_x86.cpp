// remquo_x86.cpp - remquo for GeographicLib on 32-bit x86 Linux, in place of
// the C library's, whose quotient comes from the x87 unit's FPREM1 condition
// codes: qemu-i386, which runs this build's tests where the kernel refuses
// 32-bit programs, leaves them clear, and every angle reduced by it lands in
// the first quadrant. The remainder is exact, so is the reduction by 8|y|
// first, and the quotient of what is left is a whole number from -8 to 8.
#include <cmath>

extern "C" double remquo(double x, double y, int* quotient) {
  double r = std::remainder(x, y);
  *quotient = 0;
  if (std::isfinite(x) && std::isfinite(y) && y != 0) {
    double reduced = std::fmod(x, 8 * std::fabs(y));  // keeps x's sign and its remainder by y
    *quotient = static_cast<int>(std::nearbyint((reduced - r) / y));
  }
  return r;
}
