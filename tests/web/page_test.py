#!/usr/bin/env python3
"""page_test.py - the page in headless Chromium, driven by Selenium.

Replays the inputs of the suite's end-to-end tests (recorded by
tests/web/record-input) through the page, once typed line by line and once
pasted at once, and holds what the page saves and shows against the native
Linux program's bytes for the same input. Also checks a failure's report, the
keyboard controls, that the page requests nothing but its own files, and
takes the screenshots.

Environment: CONTOUR_AREA_PAGE (the index.html to open), CONTOUR_AREA_NATIVE
(the Linux program), CONTOUR_AREA_RECORD (the folder of recorded inputs),
CONTOUR_AREA_SCREENSHOTS (where the screenshots go).
"""
import base64
import os
import pathlib
import re
import subprocess
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = pathlib.Path(os.environ["CONTOUR_AREA_PAGE"]).resolve()
NATIVE = os.environ["CONTOUR_AREA_NATIVE"]
RECORD = pathlib.Path(os.environ["CONTOUR_AREA_RECORD"])
SCREENSHOTS = pathlib.Path(os.environ["CONTOUR_AREA_SCREENSHOTS"])

# Without these Chromium tries to reach the network, which here hangs.
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
]


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile, "--window-size=1280,800"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def native_run(data):
    run = subprocess.run([NATIVE], input=data, capture_output=True, timeout=20)
    return run.stdout, run.stderr, run.returncode


def report_shape(text, module):
    """A failure report with its location and module name taken out, line
    ends as the page shows them."""
    text = text.replace("\r\n", "\n")
    return re.sub(r"in module \S+ at [0-9A-F]{8}\.", "in module M at L.", text.replace(module, "M"))


def recorded_inputs():
    """The distinct inputs the end-to-end tests gave the program."""
    seen = {}
    for path in sorted(RECORD.glob("input.*")):
        seen.setdefault(path.read_bytes(), path.name)
    return list(seen)


class InBrowser(unittest.TestCase):
    """A test class with its own headless Chromium and a fresh profile, and
    the page's dialogue opened from disk."""
    script_seconds = 30

    @classmethod
    def start(cls, profile):
        return start_browser(profile)

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.TemporaryDirectory()
        cls.driver = cls.start(cls.profile.name)
        cls.driver.set_script_timeout(cls.script_seconds)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.profile.cleanup()

    def open(self):
        self.driver.get(PAGE.as_uri())
        return self.settle()

    def state(self):
        return self.driver.execute_script("return document.documentElement.dataset.state")

    def settle(self):
        """Waits until the program waits for a line or has ended."""
        deadline = time.monotonic() + 20
        while self.state() not in ("waiting", "ended"):
            self.assertLess(time.monotonic(), deadline, "the page never settles")
            time.sleep(0.002)
        return self.state()

    def text_of(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", element_id)


class Page(InBrowser):
    # -- driving the page

    def field(self):
        return self.driver.find_element(By.ID, "line")

    def type_line(self, text, enter=True):
        field = self.field()
        if "\r" in text:  # no key types a CR into the line: it comes in pasted
            return self.paste(text + "\n" if enter else text)
        if re.fullmatch(r"[\x20-\x7e]*", text):
            field.send_keys(text)
        else:  # control bytes cannot be typed as keys: they go in as text
            self.driver.execute_script("arguments[0].value += arguments[1]", field, text)
        if enter:
            field.send_keys(Keys.ENTER)
        return self.settle()

    def end_input(self):
        self.field().send_keys(Keys.CONTROL, "d")
        return self.settle()

    def paste(self, text):
        self.driver.execute_script(
            """const data = new DataTransfer();
               data.setData('text/plain', arguments[1]);
               arguments[0].dispatchEvent(new ClipboardEvent('paste',
                   {clipboardData: data, bubbles: true, cancelable: true}));""",
            self.field(), text)
        return self.settle()

    def saved_output(self):
        """The bytes behind "Save output"."""
        encoded = self.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               const link = document.getElementById('save');
               if (!link.hasAttribute('download') || !link.href) return done(null);
               fetch(link.href).then(r => r.arrayBuffer()).then(b => {
                 let text = '';
                 for (const byte of new Uint8Array(b)) text += String.fromCharCode(byte);
                 done(btoa(text));
               });""")
        self.assertIsNotNone(encoded, "no output to save")
        return base64.b64decode(encoded)

    def ended_with(self):
        return self.driver.execute_script(
            "return document.documentElement.dataset.exitStatus")

    def replay(self, data, pasted):
        """Gives the page the input bytes, then ends the input, as the end
        of a pipe does."""
        self.open()
        text = data.decode("utf-8")
        if pasted:
            self.paste(text)
        else:
            lines = text.split("\n")
            for line in lines[:-1]:
                if self.type_line(line) == "ended":
                    return
            if lines[-1]:
                self.type_line(lines[-1], enter=False)
        if self.state() == "waiting":
            self.end_input()

    def check_against_native(self, data, how):
        out, err, status = native_run(data)
        self.assertEqual(self.state(), "ended", (how, data))
        self.assertEqual(self.saved_output(), out, (how, data))
        self.assertEqual(self.ended_with(), str(status), (how, data))
        self.assertEqual(report_shape(self.text_of("errors"), "contour-area.js"),
                         report_shape(err.decode(), "contour-area"), (how, data))

    # -- the tests

    def test_transcripts_typed(self):
        inputs = recorded_inputs()
        self.assertGreater(len(inputs), 20, "too few recorded inputs: was record-input run?")
        for data in inputs:
            with self.subTest(data=data):
                self.replay(data, pasted=False)
                self.check_against_native(data, "typed")
        print(f"\n  {len(inputs)} transcripts typed line by line", flush=True)

    def test_transcripts_pasted(self):
        inputs = recorded_inputs()
        self.assertGreater(len(inputs), 20, "too few recorded inputs: was record-input run?")
        for data in inputs:
            with self.subTest(data=data):
                self.replay(data, pasted=True)
                self.check_against_native(data, "pasted")
        print(f"\n  {len(inputs)} transcripts pasted at once", flush=True)

    def test_each_line_echoed_after_its_prompt(self):
        self.open()
        self.type_line("2")
        self.paste("0\n0\n5\n")
        self.assertEqual(self.state(), "waiting")
        self.assertEqual(self.text_of("transcript"),
                         "Enter the number of points in the collapse of a contour:\n2\n\n\n"
                         "Enter the X coordinate of point 1 in the collapse of a contour: \n0\n"
                         "Enter the Y coordinate of point 1 in the collapse of a contour: \n0\n\n\n"
                         "Enter the X coordinate of point 2 in the collapse of a contour: \n5\n"
                         "Enter the Y coordinate of point 2 in the collapse of a contour: \n")
        # The focus is on the input line whenever the program waits.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "line")

    def test_failure_shows_the_report_and_keeps_what_was_typed(self):
        self.open()
        self.paste("3\n1,5\n2\nstill typed\n")
        self.assertEqual(self.state(), "ended")
        self.assertEqual(self.ended_with(), "1")
        self.assertTrue(self.driver.find_element(By.ID, "errors").is_displayed())
        self.assertRegex(self.text_of("errors"),
                         r"^Exception EInOutError in module contour-area\.js at [0-9A-F]{8}\.\n"
                         r"Invalid numeric input\.\n\n$")
        self.assertIn("exit status 1", self.text_of("result-heading"))
        # Lines the program never read stay in the transcript.
        self.assertTrue(self.text_of("transcript").endswith(
            "contour: \n1,5\n2\nstill typed\n"), self.text_of("transcript"))

    def test_non_ascii_goes_in_as_utf8(self):
        self.open()
        self.type_line("1")
        self.type_line("5\u00e9")  # not a number: the same report as the console's
        out, err, status = native_run("1\n5\u00e9\n".encode())
        self.assertEqual(self.saved_output(), out)
        self.assertEqual(report_shape(self.text_of("errors"), "contour-area.js"),
                         report_shape(err.decode(), "contour-area"))
        self.assertIn("5\u00e9\n", self.text_of("transcript"))

    def test_end_input_and_run_again(self):
        self.open()
        self.type_line("1")
        self.type_line("7")
        # "End input" sends what is in the input line, without a line end.
        self.field().send_keys("3")
        self.driver.find_element(By.ID, "end-input").click()
        self.assertEqual(self.settle(), "ended")
        out, _, _ = native_run(b"1\n7\n3")
        self.assertEqual(self.saved_output(), out)
        self.assertEqual(self.ended_with(), "0")
        self.assertFalse(self.driver.find_element(By.ID, "errors").is_displayed())
        self.driver.find_element(By.ID, "run-again").click()
        self.assertEqual(self.settle(), "waiting")
        self.assertEqual(self.text_of("transcript"),
                         "Enter the number of points in the collapse of a contour:\n")
        self.assertIsNone(self.ended_with())

    def test_every_control_has_a_label(self):
        self.open()
        log = self.driver.find_element(By.ID, "transcript")
        self.assertEqual(log.get_attribute("role"), "log")
        self.assertEqual(log.get_attribute("aria-live"), "polite")
        for control in self.driver.find_elements(By.CSS_SELECTOR, "input, button, a"):
            name = self.driver.execute_script(
                """const c = arguments[0];
                   if (c.labels && c.labels.length) return c.labels[0].textContent;
                   return c.getAttribute('aria-label') || c.textContent;""", control)
            self.assertTrue(name.strip(), control.get_attribute("outerHTML"))

    def test_requests_nothing_but_its_own_files(self):
        self.driver.get_log("performance")  # what came before
        self.open()
        self.paste(pathlib.Path(__file__).parents[2].joinpath("bench/parcel-255.txt").read_text())
        self.assertEqual(self.state(), "ended")
        self.driver.find_element(By.ID, "run-again").click()
        self.settle()
        import json
        urls = set()
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.add(message["params"]["request"]["url"])
        folder = PAGE.parent.as_uri() + "/"
        own = {folder + f.name for f in PAGE.parent.iterdir()}  # the page's own files
        self.assertIn(PAGE.as_uri(), urls)
        self.assertLessEqual(urls, own, urls - own)

    def test_screenshots(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        square = b"4\n0\n0\n100\n0\n100\n100\n0\n100\n"
        try:
            for scheme in ("light", "dark"):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                for width, height in ((360, 740), (1280, 800)):
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": 1,
                        "mobile": width < 600})
                    self.open()
                    self.paste(square.decode())
                    # Waiting at the closing prompt, then ended by its Enter.
                    for state in ("waiting", "ended"):
                        if state == "ended":
                            self.assertEqual(self.type_line(""), "ended")
                        # The drawing in view: below the input line on a phone.
                        self.driver.execute_script(
                            "document.getElementById('drawing').scrollIntoView({block: 'nearest'})")
                        path = SCREENSHOTS / f"page-{width}x{height}-{scheme}-{state}.png"
                        self.driver.save_screenshot(str(path))
                        self.assertGreater(path.stat().st_size, 5000, path)
                        # Nothing is wider than the screen.
                        self.assertLessEqual(self.driver.execute_script(
                            "return document.documentElement.scrollWidth"), width, path)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


if __name__ == "__main__":
    unittest.main(verbosity=2)
