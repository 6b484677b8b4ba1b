#!/usr/bin/env python3
"""drawing_test.py - the page's drawing of the contour, in headless Chromium.

After each point read, the drawing holds that point where its coordinates
put it (X to the right, Y upward, one scale), centimetres at projected
coordinates included; the words under it tell the direction and whether the
boundary crosses itself; "Run again" clears it.

Environment: CONTOUR_AREA_PAGE (the index.html to open).
"""
import math
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_test import InBrowser

CROSSING = "the boundary crosses itself: the area is the signed sum of its loops"

# A four-point contour 30 m wide and 40 m high, counter-clockwise, and the
# same shape 100 times smaller at projected coordinates, typed in the
# program's own number syntax (first number of a line, "30.", ".0", 3E1).
SHAPE = [(0, 0), (30, 0), (30, 10), (0, 40)]
SHAPES_TYPED = {
    "metres": ["0", ".0", "30.", "0 99", "3E1", "10", "0", "40"],
    "centimetres at 5,500,000": ["500000.00", "5500000.00", "500000.30", "5500000.00",
                                 "500000.30", "5500000.10", "500000.00", "5500000.40"],
}


def square(clockwise):
    points = [(0, 0), (100, 0), (100, 100), (0, 100)]
    return points[::-1] if clockwise else points


def contour_input(points, count=None):
    lines = [str(len(points) if count is None else count)]
    for x, y in points:
        lines += [repr(float(x)), repr(float(y))]
    return "\n".join(lines) + "\n"


class Drawing(InBrowser):
    # -- driving the page

    def type_line(self, text):
        field = self.driver.find_element(By.ID, "line")
        field.send_keys(text, Keys.ENTER)
        return self.settle()

    def paste(self, text):
        self.driver.execute_script(
            """const data = new DataTransfer();
               data.setData('text/plain', arguments[0]);
               document.getElementById('line').dispatchEvent(new ClipboardEvent('paste',
                   {clipboardData: data, bubbles: true, cancelable: true}));""", text)
        return self.settle()

    # -- what the drawing shows

    def points(self):
        """The points drawn, by number: their (x, y) in the SVG."""
        drawn = self.driver.execute_script(
            """return [...document.querySelectorAll('#drawing [data-point]')].map(e =>
                   [e.dataset.point, +e.getAttribute('cx'), +e.getAttribute('cy')]);""")
        return {int(k): (x, y) for k, x, y in drawn}

    def hooks(self):
        return self.driver.execute_script(
            """const o = document.querySelector('[data-orientation]');
               const c = document.querySelector('[data-crossing]');
               return [o.dataset.orientation, c.dataset.crossing, o.textContent,
                       c.hidden ? '' : c.textContent];""")

    def closing_dashed(self):
        return self.driver.execute_script(
            """const line = document.querySelector('#drawing line.closing');
               return line && getComputedStyle(line).strokeDasharray !== 'none';""")

    # -- the tests

    def test_each_point_drawn_once_read_where_its_coordinates_put_it(self):
        for name, typed in SHAPES_TYPED.items():
            with self.subTest(name):
                self.open()
                self.type_line("$4")  # hexadecimal, as the program reads it
                for k in range(1, 5):
                    self.type_line(typed[2 * k - 2])
                    self.assertEqual(len(self.points()), k - 1, "drawn before its Y")
                    self.type_line(typed[2 * k - 1])
                    self.assertEqual(sorted(self.points()), list(range(1, k + 1)))
                    if k == 3:
                        self.assertTrue(self.closing_dashed(), "the count is not reached")
                self.assertFalse(self.closing_dashed(), "all points are read")
                drawn = self.points()
                self.check_shape(drawn)
                self.check_arrows(drawn)
                if name == "metres":
                    metres_drawn = drawn
                else:  # the same shape, fitted the same way
                    for k in drawn:
                        for a, b in zip(drawn[k], metres_drawn[k]):
                            self.assertAlmostEqual(a, b, delta=0.01)
                words = self.hooks()[2]
                self.assertEqual(words, "4 points, 30 m wide by 40 m high, running counter-clockwise."
                                 if name == "metres" else
                                 "4 points, 0.3 m wide by 0.4 m high, running counter-clockwise.")

    def check_shape(self, drawn):
        """The drawn points are SHAPE with X right, Y up and one scale."""
        scale = (drawn[2][0] - drawn[1][0]) / (SHAPE[1][0] - SHAPE[0][0])
        self.assertGreater(scale, 0, "X runs to the right")
        for k, (x, y) in enumerate(SHAPE, 1):
            self.assertAlmostEqual(drawn[k][0] - drawn[1][0], x * scale, delta=0.01)
            self.assertAlmostEqual(drawn[1][1] - drawn[k][1], y * scale, delta=0.01)  # Y up
        # Fitted to its box of 300 x 300, the taller side nearly filling it.
        for x, y in drawn.values():
            self.assertTrue(0 <= x <= 300 and 0 <= y <= 300, drawn)
        self.assertGreater(drawn[1][1] - drawn[4][1], 150)

    def check_arrows(self, drawn):
        """One arrowhead on each edge, at its middle, pointing from point k
        to point k + 1."""
        arrows = self.driver.execute_script(
            """return [...document.querySelectorAll('#drawing .arrow')].map(e =>
                   e.getAttribute('transform').match(/-?[0-9.]+/g).map(Number));""")
        self.assertEqual(len(arrows), len(drawn))
        for k, (x, y, angle) in enumerate(arrows, 1):
            a, b = drawn[k], drawn[k % len(drawn) + 1]
            self.assertAlmostEqual(x, (a[0] + b[0]) / 2, delta=0.01)
            self.assertAlmostEqual(y, (a[1] + b[1]) / 2, delta=0.01)
            self.assertAlmostEqual(angle, math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), delta=0.01)

    def test_points_counted_while_waiting_and_after_a_failure(self):
        cases = [
            ("", 0, "waiting"),
            ("3\n", 0, "waiting"),
            ("3\n1\n2\n", 1, "waiting"),        # for X of point 2
            ("3\n1\n2\n5\n", 1, "waiting"),     # for Y of point 2
            ("3\n1\n2\nx\n", 1, "ended"),       # invalid X of point 2
            ("3\n1\n2\n5\nx\n", 1, "ended"),    # invalid Y of point 2
            ("3\n1\n2\n5\n6\n7\n8\n", 3, "waiting"),  # for the closing Enter
            ("0\n", 0, "waiting"),
            # All three stored, then the area overflows: no area line.
            ("3\n1e200\n1e200\n-1e200\n1e200\n0\n-1e200\n", 3, "ended"),
        ]
        for text, count, state in cases:
            with self.subTest(text=text):
                self.open()
                self.assertEqual(self.paste(text) if text else self.settle(), state)
                self.assertEqual(sorted(self.points()), list(range(1, count + 1)))

    def test_orientation_and_crossing(self):
        shifted = [(x + 500000.01, y + 5500000.01) for x, y in
                   [(0, 0), (10, 0), (10, 10), (6, 10), (5, 0), (4, 10), (0, 10)]]
        cases = [
            ("counter-clockwise square", square(False), "counter-clockwise", "no"),
            ("clockwise square", square(True), "clockwise", "no"),
            ("two points", [(0, 0), (100, 50)], "none", "no"),
            ("bow tie", [(0, 0), (10, 10), (10, 0), (0, 10)], "none", "yes"),
            ("crossed by its closing edge", [(0, 0), (10, 0), (0, 10), (10, 10), (20, 5)],
             "clockwise", "yes"),
            ("two loops touching at a vertex",
             [(0, 0), (10, 0), (5, 5), (10, 10), (0, 10), (5, 5)], "counter-clockwise", "no"),
            ("a vertex touching an edge", [(0, 0), (10, 0), (10, 10), (6, 10), (5, 0), (4, 10),
                                           (0, 10)], "counter-clockwise", "no"),
            ("the same at projected coordinates", shifted, "counter-clockwise", "no"),
            ("back along itself", [(0, 0), (10, 0), (5, 0)], "none", "no"),
            ("a repeated point", [(0, 0), (0, 0), (10, 0), (10, 10)], "counter-clockwise", "no"),
        ]
        for name, points, orientation, crossing in cases:
            with self.subTest(name):
                self.open()
                self.paste(contour_input(points))
                turn, crosses, words, line = self.hooks()
                self.assertEqual((turn, crosses), (orientation, crossing))
                self.assertEqual(line, CROSSING if crossing == "yes" else "")
                self.assertTrue(words.startswith(f"{len(points)} points, "), words)
                if orientation != "none":
                    self.assertIn(f"running {orientation}.", words)

    def test_closed_back_to_the_first_while_points_are_missing(self):
        self.open()
        self.paste(contour_input([(0, 0), (10, 10), (10, 0), (0, 10)], count=6))
        turn, crosses, words, line = self.hooks()
        self.assertEqual((crosses, line), ("yes", CROSSING))
        self.assertTrue(words.startswith("4 of 6 points, 10 m wide by 10 m high"), words)
        self.assertTrue(self.closing_dashed())

    def test_crossing_decided_exactly(self):
        # Point c lies left of edge ab by 2.2e-15 square metres, which the
        # orientation in doubles rounds to nothing: an edge from the right
        # of ab to c crosses it.
        a = [0.39255113353006843, 0.14639913981976546]
        b = [15.074357331894202, 10.374956584419849]
        c = [7.343773747554616, 4.989194287577226]
        cases = [
            ([a, b, [15, 0], c, [0, 10]], True),
            ([a, b, [15, 0], c, [15, -5]], True),
            # c exactly on ab: a vertex touching an edge.
            ([[0.1, 0.1], [0.3, 0.3], [0.3, 0.0], [0.2, 0.2], [0.0, 0.3]], False),
            ([[0.1, 0.1], [0.3, 0.3], [0.3, 0.0], [0.2, 0.2 + 2 ** -54], [0.0, 0.3]], True),
            # Beyond half the double range, and subnormal: a bow tie still.
            ([[1e300, 1e300], [-1e300, -1e300], [1e300, -1e300], [-1e300, 1e300]], True),
            ([[5e-324, 0], [0, 5e-324], [0, 0], [5e-324, 5e-324]], True),
        ]
        self.open()
        for points, crosses in cases:
            with self.subTest(points=points):
                self.assertIs(self.driver.execute_script(
                    "return contourDrawing.crossesItself(arguments[0])", points), crosses)

    def test_scale_bar_a_round_length_at_the_points_scale(self):
        for width in (0.03, 100, 7000):
            with self.subTest(width=width):
                self.open()
                self.paste(contour_input([(0, 0), (width, 0), (width, width / 2)]) + "\n")
                drawn = self.points()
                units_per_metre = (drawn[2][0] - drawn[1][0]) / width
                text, length = self.driver.execute_script(
                    """const bar = document.querySelector('#drawing .scale-bar');
                       const box = bar.querySelector('path').getBBox();
                       return [bar.querySelector('text').textContent, box.width];""")
                self.assertRegex(text, r"^([125]0*|0\.0*[125]) m$")  # 1, 2 or 5 x 10^n
                metres = float(text[:-2])
                self.assertAlmostEqual(length / units_per_metre, metres, delta=metres * 1e-3)
                self.assertLessEqual(metres, width)
                self.assertGreater(metres * 10, width / 2)

    def test_run_again_clears_the_drawing(self):
        self.open()
        self.paste(contour_input([(0, 0), (10, 10), (10, 0), (0, 10)]) + "\n")
        self.assertEqual(len(self.points()), 4)
        self.driver.find_element(By.ID, "run-again").click()
        self.assertEqual(self.settle(), "waiting")
        self.assertEqual(self.points(), {})
        self.assertEqual(self.hooks(), ["none", "no", "No points.", ""])
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('#drawing svg').childElementCount"), 0)

    def test_words_in_a_polite_live_region(self):
        self.open()
        live = self.driver.find_element(By.CSS_SELECTOR, "#drawing figcaption")
        self.assertEqual(live.get_attribute("aria-live"), "polite")
        self.assertTrue(self.driver.execute_script(
            "return arguments[0].contains(document.querySelector('[data-orientation]')) &&"
            " arguments[0].contains(document.querySelector('[data-crossing]'))", live))
        self.assertTrue(self.driver.find_element(By.ID, "drawing-svg").get_attribute("aria-label"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
