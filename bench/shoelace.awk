# shoelace.awk - the signed area of every contour of a point list, the awk
# peer that bench/files measures contour-areas against.
#
# Input: X and Y, the first two fields of a line, a blank line after each
# contour. Output: one line a contour, its area in square metres with every
# digit a double holds (positive counter-clockwise). The points are taken
# relative to the contour's first one, which keeps the products small and
# the digits of projected coordinates. Run: mawk -f bench/shoelace.awk FILE
NF >= 2 {
  if (n == 0) { x0 = $1; y0 = $2; px = 0; py = 0 }
  else { x = $1 - x0; y = $2 - y0; sum += px * y - x * py; px = x; py = y }
  ++n
  next
}
n { finish() }
END { if (n) finish() }
function finish() {
  # The closing edge, back to the first point (0, 0), adds nothing.
  printf "%.17g\n", sum / 2
  n = 0; sum = 0
}
