#!/usr/bin/env python3
"""files_test.py - whole files in the page: contour-areas in a Web Worker,
in headless Chromium, the page opened from file://.

Replays the runs of contour-areas' end-to-end tests (recorded by
tests/web/record-input in $CONTOUR_AREA_RECORD/batch) whose options the
page offers, one file each, and holds the exit status and the saved results
against the native program's for the same file and options, and the table
against the native program's --json objects. Then the units, ids of any
bytes, a 100 MB file (the page answers while it runs), more rows than the
table shows, Cancel, a run that fails, and a dropped file.

Environment: as page_test.py, with CONTOUR_AREAS_NATIVE (the Linux
contour-areas).
"""
import base64
import hashlib
import json
import os
import pathlib
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_test import PAGE, RECORD, SCREENSHOTS, InBrowser

NATIVE_AREAS = str(pathlib.Path(os.environ["CONTOUR_AREAS_NATIVE"]).resolve())
NODE_AREAS = PAGE.parent.parent / "contour-areas.js"  # build-wasm/contour-areas.js
TABLE_ROWS = 1000

# The console options the page offers: the control each sets, and the values
# it may take (None: any text).
KINDS = {"points": "points", "wkt": "wkt", "geojson": "geojson"}
UNITS = {"m": "m", "ft": "ft", "us-ft": "us-ft", "deg": "deg"}
SEPARATORS = {"tab": "tab", "\t": "tab", "semicolon": "semicolon", ";": "semicolon",
              "comma": "comma", ",": "comma", "blanks": "blanks", " ": "blanks"}
OPTIONS = {
    "-f": ("file-format", KINDS), "--format": ("file-format", KINDS),
    "-u": ("file-units", UNITS), "--units": ("file-units", UNITS),
    "-d": ("file-separator", SEPARATORS), "--delimiter": ("file-separator", SEPARATORS),
    "-x": ("file-x", None), "--x-field": ("file-x", None),
    "-y": ("file-y", None), "--y-field": ("file-y", None),
    "-i": ("file-id", None), "--id-field": ("file-id", None),
}
# The controls and the values they start with.
CONTROLS = {"file-format": "", "file-units": "", "file-separator": "", "file-x": "",
            "file-y": "", "file-id": "", "file-header": ""}


def page_options(args):
    """The page's controls for a recorded argument list, and its one file;
    None when the page cannot give the program those arguments."""
    controls, files = {}, []
    words = list(args)
    while words:
        word = words.pop(0)
        if word in ("--header", "--no-header"):
            controls["file-header"] = word
            continue
        if word == "-" or not word.startswith("-"):
            files.append(word)
            continue
        name, equals, value = word.partition("=")
        if name not in OPTIONS:
            return None
        if not equals:
            if not words:
                return None
            value = words.pop(0)
        control, values = OPTIONS[name]
        if values is not None:
            if value not in values:
                return None
            value = values[value]
        elif value.strip() != value or not value:
            return None  # the page takes a field's text trimmed, and none as not given
        controls[control] = value
    if len(files) != 1 or files[0] == "-":
        return None
    return controls, files[0]


def recorded_runs():
    """The distinct recorded runs the page can replay (none of a Shapefile or
    a GeoPackage, which it does not read yet): (folder, arguments, controls,
    file)."""
    runs, seen = [], set()
    for folder in sorted((RECORD / "batch").glob("files.*")):
        args = (folder / "args").read_bytes().split(b"\0")[:-1]
        args = [a.decode("utf-8", "surrogateescape") for a in args]
        chosen = page_options(args)
        if chosen is None or not (folder / chosen[1]).is_file():
            continue
        # The page does not read Shapefiles and GeoPackages yet.
        if (folder / chosen[1]).read_bytes()[:16].startswith((b"\0\0\x27\x0a", b"SQLite format 3\0")):
            continue
        key = (tuple(args), (folder / chosen[1]).read_bytes())
        if key not in seen:
            seen.add(key)
            runs.append((folder, args, chosen[0], chosen[1]))
    return runs


def native_areas(args, folder):
    run = subprocess.run([NATIVE_AREAS] + list(args), cwd=folder, capture_output=True, timeout=120)
    return run.stdout, run.stderr, run.returncode


def native_rows(args, folder):
    """The rows the table must show, from the native program's --json
    objects: id, points, hectares or error, and the error's line; the number
    of failures and of contours."""
    out, _, _ = native_areas(["--json"] + list(args), folder)
    objects = [json.loads(line) for line in out.decode("utf-8").split("\n")[:-1]]
    rows = [[o["id"], str(o["points"]), o["hectares"] if o["error"] is None else o["error"],
             "" if o["line"] is None else str(o["line"])] for o in objects[:TABLE_ROWS]]
    return rows, sum(o["error"] is not None for o in objects), len(objects)


def is_utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


class Files(InBrowser):
    script_seconds = 120

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.TemporaryDirectory()
        cls.big = None

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.folder.cleanup()

    # -- driving the page

    def open(self, controls=None):
        self.driver.get(PAGE.as_uri())
        self.driver.execute_script(
            """for (const [id, value] of Object.entries(arguments[0]))
                 document.getElementById(id).value = value;""",
            {control: (controls or {}).get(control, value) for control, value in CONTROLS.items()})

    def file_state(self):
        return self.driver.execute_script(
            "return document.getElementById('files').dataset.fileState")

    def choose(self, path):
        """Opens the file in the page, as the file chooser does."""
        self.driver.execute_script("document.getElementById('files').dataset.fileState = ''")
        self.driver.find_element(By.ID, "file-input").send_keys(str(pathlib.Path(path).resolve()))

    def wait_for_end(self, seconds=60):
        deadline = time.monotonic() + seconds
        while self.file_state() in ("", "running"):
            self.assertLess(time.monotonic(), deadline, "the file run never ends")
            time.sleep(0.01)
        return self.file_state()

    def run_file(self, path, controls=None):
        self.open(controls)
        self.choose(path)
        return self.wait_for_end()

    def saved_results(self):
        """The bytes behind "Save results"."""
        encoded = self.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               const link = document.querySelector('a[download][data-results]');
               if (!link || !link.href) return done(null);
               fetch(link.href).then(r => r.arrayBuffer()).then(b => {
                 const bytes = new Uint8Array(b);
                 let text = '';
                 for (let i = 0; i < bytes.length; i += 8192)
                   text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
                 done(btoa(text));
               });""")
        self.assertIsNotNone(encoded, "no results to save")
        return base64.b64decode(encoded)

    def saved_digest(self):
        """The size and SHA-256 of the results, for files too large to fetch."""
        return self.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               const link = document.querySelector('a[download][data-results]');
               fetch(link.href).then(r => r.arrayBuffer()).then(async b => {
                 const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', b));
                 done([b.byteLength, Array.from(digest, x => x.toString(16).padStart(2, '0')).join('')]);
               });""")

    def table(self):
        return self.driver.execute_script(
            """return Array.from(document.querySelectorAll('#file-table tbody tr'),
                   tr => Array.from(tr.cells, td => td.textContent));""")

    def exit_status(self):
        return self.driver.execute_script(
            "return document.getElementById('files').dataset.exitStatus")

    def file_reads(self):
        return self.driver.execute_script(
            "return document.getElementById('files').dataset.fileReads")

    def check_against_native(self, args, folder, whole_bytes=True):
        out, err, status = native_areas(args, folder)
        self.assertEqual(self.file_state(), "failed" if status == 2 else "done")
        self.assertFalse(self.driver.find_element(By.ID, "file-cancel").is_displayed())
        self.assertEqual(self.exit_status(), str(status))
        if whole_bytes:
            self.assertEqual(self.saved_results(), out)
        else:
            self.assertEqual(self.saved_digest(), [len(out), hashlib.sha256(out).hexdigest()])
        # The results are written from the objects, but for ids with bytes
        # that are not UTF-8, which only a second read gives exactly.
        self.assertEqual(self.file_reads(), "1" if is_utf8(out) else "2")
        rows, failures, contours = native_rows(args, folder)
        self.assertEqual(self.table(), rows)
        self.assertIn(f"{contours:,} contour{'' if contours == 1 else 's'}, "
                      f"{failures:,} failure{'' if failures == 1 else 's'}", self.text_of("file-summary"))
        self.assertEqual(self.text_of("file-messages"), err.decode("utf-8", "replace"))
        return out

    def big_file(self):
        """A 100 MB point list: squares of various sizes, a few hundred
        thousand bytes written over and over."""
        if Files.big is None:
            block = []
            for k in range(4000):
                x, y, w = 512000 + k * 3.25, 5300000 - k * 1.5, 10 + k % 91
                block.append(f"{x:.2f} {y:.2f}\n{x + w:.2f} {y:.2f}\n{x + w:.2f} {y + w:.3f}\n"
                             f"{x:.2f} {y + w:.3f}\n\n")
            block = "".join(block).encode()
            path = pathlib.Path(self.folder.name) / "big.txt"
            with open(path, "wb") as f:
                for _ in range(100_000_000 // len(block) + 1):
                    f.write(block)
            Files.big = path
        return Files.big

    # -- the tests

    def test_recorded_runs_as_the_console_program(self):
        runs = recorded_runs()
        self.assertGreater(len(runs), 50, "too few recorded runs: was record-input run?")
        for folder, args, controls, name in runs:
            with self.subTest(args=args, folder=folder.name):
                self.run_file(folder / name, controls)
                self.check_against_native(args, folder)
        print(f"\n  {len(runs)} file runs replayed", flush=True)

    def test_options_reach_the_program(self):
        # Fields by name, an id field, a separator and a header forced: each
        # changes the areas, so a control that is not passed on shows.
        folder = pathlib.Path(self.folder.name)
        (folder / "survey.csv").write_bytes(
            b"n;id;y;x\n1;A;0;0\n2;A;0;100\n3;A;100,5;100\n4;A;100,5;0\n"
            b"5;B;0;0\n6;B;0;50\n7;B;50;0\n")
        cases = [
            ({}, []),
            ({"file-x": "x", "file-y": "y", "file-id": "id"}, ["-x", "x", "-y", "y", "-i", "id"]),
            ({"file-x": "4", "file-y": "3", "file-id": "2", "file-header": "--header"},
             ["-x", "4", "-y", "3", "-i", "2", "--header"]),
            ({"file-separator": "comma", "file-format": "points"}, ["-d", "comma", "-f", "points"]),
            ({"file-header": "--no-header", "file-x": "4", "file-y": "3"},
             ["--no-header", "-x", "4", "-y", "3"]),
        ]
        for controls, args in cases:
            with self.subTest(args=args):
                self.run_file(folder / "survey.csv", controls)
                self.check_against_native(args + ["survey.csv"], folder)

    def test_units_reach_the_program(self):
        # The same file in metres, feet, US survey feet and degrees: four
        # sets of areas, failures among them, each as the native program
        # gives it; and a file whose header names longitude and latitude,
        # in degrees unless the units say otherwise.
        folder = pathlib.Path(self.folder.name)
        (folder / "feet.txt").write_bytes(
            b"1000 2000\n1328.084 2000\n1328.084 2328.084\n1000 2328.084\n\n"
            b"0 0\n3280.8333 0\n3280.8333 3280.8333\n0 3280.8333\n\n"
            b"0 0\n1e308 0\n1e308 1e308\n0 1e308\n")
        saved = {}
        for unit in ("m", "ft", "us-ft", "deg"):
            with self.subTest(unit=unit):
                self.assertEqual(self.run_file(folder / "feet.txt", {"file-units": unit}), "done")
                saved[unit] = self.check_against_native(["-u", unit, "feet.txt"], folder)
        self.assertEqual(len(set(saved.values())), 4, saved)
        (folder / "gps.csv").write_bytes(b"lat,lon\n52.52,13.40\n52.52,13.41\n52.53,13.41\n")
        for unit, args in (("", []), ("m", ["-u", "m"])):
            with self.subTest(header_unit=unit):
                self.assertEqual(self.run_file(folder / "gps.csv", {"file-units": unit}), "done")
                saved[unit] = self.check_against_native(args + ["gps.csv"], folder)
        self.assertIn(b"37.76719", saved[""])
        self.assertNotEqual(saved[""], saved["m"])

    def test_units_chosen_from_the_keyboard(self):
        # Tab to the Options, open them with Enter, tab to the units and type
        # the first letter of a unit, as one does without a mouse.
        folder = pathlib.Path(self.folder.name)
        (folder / "plot.txt").write_bytes(b"0 0\n100 0\n100 100\n0 100\n")
        for key, unit in (("f", "ft"), ("u", "us-ft"), ("m", "m"), ("d", "deg")):
            with self.subTest(unit=unit):
                self.open()
                self.driver.execute_script("document.querySelector('#file-options summary').focus()")
                self.driver.switch_to.active_element.send_keys(Keys.ENTER)
                self.assertIsNotNone(self.driver.find_element(By.ID, "file-options").get_attribute("open"))
                # What a screen reader says of it, once shown.
                units = self.driver.find_element(By.ID, "file-units")
                self.assertEqual(units.accessible_name, "Units of X and Y")
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById(arguments[0].getAttribute('aria-describedby'))"
                    ".textContent", units), "The areas are in hectares whatever the units.")
                active = self.driver.switch_to.active_element
                for _ in range(10):
                    if active.get_attribute("id") == "file-units":
                        break
                    active.send_keys(Keys.TAB)
                    active = self.driver.switch_to.active_element
                self.assertEqual(active.get_attribute("id"), "file-units", "the units are out of reach of Tab")
                active.send_keys(key)
                self.assertEqual(units.get_attribute("value"), unit)
                self.choose(folder / "plot.txt")
                self.assertEqual(self.wait_for_end(), "done")
                self.check_against_native(["-u", unit, "plot.txt"], folder)

    def test_geojson(self):
        # A FeatureCollection, told from its content or chosen, with a hole,
        # a null geometry and a point; in degrees, and in metres when the
        # units say so; and a text sequence whose second record is broken.
        ring = "[[0,0],[0.001,0],[0.001,0.001],[0,0.001],[0,0]]"
        hole = "[[0.0002,0.0002],[0.0004,0.0002],[0.0004,0.0004],[0.0002,0.0002]]"
        features = [
            '{"type":"Feature","id":"parcel \\"A\\"","properties":{"n":1},'
            f'"geometry":{{"type":"Polygon","coordinates":[{ring},{hole}]}}}}',
            '{"type":"Feature","id":7,"properties":{"n":2},"geometry":null}',
            '{"type":"Feature","properties":{"n":true},'
            '"geometry":{"type":"Point","coordinates":[1,2]}}',
        ]
        folder = pathlib.Path(self.folder.name)
        (folder / "parcels.geojson").write_text(
            '{"type":"FeatureCollection","features":[\n' + ",\n".join(features) + "\n]}\n")
        (folder / "records.json").write_bytes(
            b"\x1e" + features[0].encode() + b"\n\x1e{\"type\":\n\x1e" + features[2].encode() + b"\n")
        cases = [
            ("parcels.geojson", {}, []),
            ("parcels.geojson", {"file-format": "geojson", "file-units": "m", "file-id": "n"},
             ["-f", "geojson", "-u", "m", "-i", "n"]),
            ("records.json", {}, []),
        ]
        for name, controls, args in cases:
            with self.subTest(name=name, args=args):
                self.run_file(folder / name, controls)
                out = self.check_against_native(args + [name], folder)
                self.assertEqual(out.count(b"\n"), 3)

    def test_ids_of_any_bytes(self):
        # Each id as the console program writes it: quotes, backslashes, a
        # control character, tab and CR (blanks in the results), a valid
        # U+FFFD; and bytes that are not UTF-8, which only the file read a
        # second time gives back.
        polygon = b'"POLYGON((0 0,100 0,100 100,0 100,0 0))"'
        open_ring = b'"POLYGON((0 0,1 0,1 1))"'
        cases = [
            ("escapes.csv", b"id,wkt\nplain," + polygon + b"\n"
             b'"a ""quoted"" \\ back\\ufffd\\u0041 \x01\x1f\x7f",' + polygon + b"\n"
             b'"tab\there, cr\rthere",' + open_ring + b"\n"
             b"replacement \xef\xbf\xbd kept," + polygon + b"\n"
             b"/slash \xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\xb2," + open_ring + b"\n", [], "1"),
            ("latin.csv", b"id,wkt\nCh\xe9ne," + polygon + b"\n"
             b"cut \xe2\x82 short," + open_ring + b"\nplain \t tab," + polygon + b"\n"
             b"surrogate \xed\xa0\x80 overlong \xc0\xaf," + polygon + b"\n", [], "2"),
            ("points.txt", b"id x y\nA\xff 0 0\nA\xff 100 0\nA\xff 100 100\n"
             b"B 0 0\nB 1 x\nB 1 1\n", ["-i", "id", "-x", "x", "-y", "y"], "2"),
        ]
        folder = pathlib.Path(self.folder.name)
        for name, content, args, reads in cases:
            with self.subTest(name=name):
                (folder / name).write_bytes(content)
                controls = dict(zip(("file-id", "file-x", "file-y"), args[1::2]))
                self.run_file(folder / name, controls)
                out = self.check_against_native(args + [name], folder)
                self.assertEqual(self.file_reads(), reads)
                self.assertGreaterEqual(out.count(b"\n"), 2)

    def test_more_rows_than_the_table_shows(self):
        folder = pathlib.Path(self.folder.name)
        parts = []
        for k in range(2500):
            w = 100 + k % 13
            bad = "x" if k % 7 == 3 else ""
            parts.append(f"0 0\n{w}{bad} 0\n{w} 100\n0 100\n\n")
        (folder / "many.txt").write_text("".join(parts))
        self.assertEqual(self.run_file(folder / "many.txt"), "done")
        out = self.check_against_native(["many.txt"], folder)
        self.assertEqual(out.count(b"\n"), 2500)
        self.assertEqual(len(self.table()), TABLE_ROWS)
        self.assertIn("the first 1,000 shown", self.text_of("file-summary"))
        self.assertEqual(self.driver.find_element(By.ID, "file-save").get_attribute("download"),
                         "many-areas.txt")

    def test_a_large_file_leaves_the_page_answering(self):
        big = self.big_file()
        self.open()
        deadline = time.monotonic() + 20
        while self.driver.execute_script("return document.documentElement.dataset.state") != "waiting":
            self.assertLess(time.monotonic(), deadline, "the dialogue never waits")
            time.sleep(0.01)
        self.driver.execute_script(
            """window.longTasks = [];
               new PerformanceObserver(list => window.longTasks.push(
                   ...list.getEntries().map(e => e.duration))).observe({type: 'longtask'});""")
        field = self.driver.find_element(By.ID, "line")
        field.send_keys("5")  # the first keys take the driver longer, run or not
        started = time.monotonic()
        self.choose(big)
        round_trips, typing, progress_seen = [], [], False
        while self.file_state() in ("", "running"):
            self.assertLess(time.monotonic() - started, 300, "the large file never ends")
            t = time.monotonic()
            value, maximum, shown = self.driver.execute_script(
                """const p = document.getElementById('file-progress');
                   return [p.value, p.max, p.offsetParent !== null];""")
            round_trips.append(time.monotonic() - t)
            if shown and 0 < value < maximum:
                progress_seen = True
            if self.file_state() == "running":
                t = time.monotonic()
                field.send_keys("5")
                typing.append(time.monotonic() - t)
            time.sleep(0.05)
        page_seconds = time.monotonic() - started
        self.assertEqual(self.file_state(), "done")
        self.assertTrue(progress_seen, "no progress shown during the run")
        self.assertGreater(len(round_trips), 5)
        # On a loaded machine the worker's start takes the cores for a moment:
        # no answer may take a second, and most come at once.
        for times in (round_trips, typing):
            self.assertLess(max(times), 1, times)
            self.assertLess(sorted(times)[len(times) // 2], 0.25, times)
        self.assertEqual(field.get_attribute("value"), "5" * (len(typing) + 1))
        long_tasks = self.driver.execute_script("return window.longTasks")
        self.check_against_native([big.name], big.parent, whole_bytes=False)

        t = time.monotonic()
        node = subprocess.run(["node", str(NODE_AREAS), big.name], cwd=big.parent,
                              capture_output=True, timeout=300)
        node_seconds = time.monotonic() - t
        self.assertEqual(node.returncode, 0)
        print(f"\n  100 MB file: page {page_seconds:.2f} s, node {node_seconds:.2f} s; "
              f"{len(round_trips)} round trips, longest {max(round_trips) * 1000:.0f} ms; "
              f"typing: {len(typing)} keys, longest {max(typing) * 1000:.0f} ms, median "
              f"{sorted(typing)[len(typing) // 2] * 1000:.0f} ms; main-thread tasks over 50 ms: "
              f"{[round(d) for d in long_tasks]}", flush=True)

    def test_cancel_leaves_no_results(self):
        big = self.big_file()
        self.open()
        self.choose(big)
        deadline = time.monotonic() + 30
        while not self.driver.execute_script(
                "return document.getElementById('file-progress').value > 0"):
            self.assertLess(time.monotonic(), deadline, "the run never starts reading")
            time.sleep(0.01)
        self.assertEqual(self.file_state(), "running")
        self.driver.find_element(By.ID, "file-cancel").click()
        self.assertEqual(self.file_state(), "cancelled")
        self.assertIn("Cancelled", self.text_of("file-summary"))
        save = self.driver.find_element(By.ID, "file-save")
        self.assertFalse(save.is_displayed())
        self.assertIsNone(save.get_attribute("href"))
        self.assertEqual(self.table(), [])
        # Nothing of the ended run arrives later, and the next run is whole.
        time.sleep(0.5)
        self.assertEqual(self.file_state(), "cancelled")
        folder = pathlib.Path(self.folder.name)
        (folder / "square.txt").write_text("0 0\n100 0\n100 100\n0 100\n")
        self.choose(folder / "square.txt")
        self.assertEqual(self.wait_for_end(), "done")
        self.check_against_native(["square.txt"], folder)

    def test_a_run_that_fails(self):
        folder = pathlib.Path(self.folder.name)
        (folder / "plain.txt").write_text("0 0\n100 0\n100 100\n0 100\n")
        self.assertEqual(self.run_file(folder / "plain.txt", {"file-x": "east"}), "failed")
        self.check_against_native(["-x", "east", "plain.txt"], folder)
        self.assertEqual(self.text_of("file-messages"),
                         "contour-areas: plain.txt: no field named 'east' in the header "
                         "(the fields: '0', '0')\n")
        self.assertIn("Exit status 2", self.text_of("file-summary"))

    def test_a_dropped_file_and_only_the_pages_own_requests(self):
        self.open()
        self.driver.get_log("performance")  # what came before, the browser's start too
        self.open()
        content = "id,wkt\nA,POLYGON((0 0,100 0,100 100,0 100,0 0))\nB,POLYGON((0 0,1 0,1 1))\n"
        self.driver.execute_script(
            """const data = new DataTransfer();
               data.items.add(new File([arguments[0]], 'dropped.csv'));
               document.getElementById('files').dataset.fileState = '';
               document.body.dispatchEvent(new DragEvent('drop',
                   {dataTransfer: data, bubbles: true, cancelable: true}));""", content)
        self.assertEqual(self.wait_for_end(), "done")
        folder = pathlib.Path(self.folder.name)
        (folder / "dropped.csv").write_text(content)
        self.check_against_native(["dropped.csv"], folder)
        urls = set()
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.add(message["params"]["request"]["url"])
        own = {PAGE.parent.as_uri() + "/" + f.name for f in PAGE.parent.iterdir()}
        self.assertIn(PAGE.parent.as_uri() + "/contour-areas-worker.js", urls)
        self.assertLessEqual({url for url in urls if not url.startswith("blob:")}, own)

    def test_screenshots_on_a_phone(self):
        # The table of a WKT file with long ids, and a failure, fits 360 px.
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        folder = pathlib.Path(self.folder.name)
        (folder / "parcels.csv").write_text(
            "id,wkt\n"
            "North field by the old mill road,\"POLYGON((0 0,300 0,300 200,0 200,0 0))\"\n"
            "B-2,\"POLYGON((0 0,100 0,100 100,0 100))\"\n"
            "C-3,\"POLYGON((512000.25 5300000.5,512100.25 5300000.5,512100.25 5300100.5,"
            "512000.25 5300000.5))\"\n")
        try:
            for scheme in ("light", "dark"):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": 360, "height": 740, "deviceScaleFactor": 1, "mobile": True})
                self.assertEqual(self.run_file(folder / "parcels.csv"), "done")
                self.driver.execute_script("document.getElementById('file-options').open = true;"
                                           "document.getElementById('file-summary').scrollIntoView()")
                path = SCREENSHOTS / f"files-360x740-{scheme}.png"
                self.driver.save_screenshot(str(path))
                self.assertGreater(path.stat().st_size, 5000, path)
                self.assertLessEqual(self.driver.execute_script(
                    "return document.documentElement.scrollWidth"), 360, path)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_options_and_file_chooser_are_labelled(self):
        self.open()
        for control in self.driver.find_elements(By.CSS_SELECTOR, "#files input, #files select"):
            label = self.driver.execute_script(
                "return arguments[0].labels.length ? arguments[0].labels[0].textContent : ''", control)
            self.assertTrue(label.strip(), control.get_attribute("outerHTML"))
        details = self.driver.find_element(By.ID, "file-options")
        self.assertIsNone(details.get_attribute("open"))
        # The worker's script comes only when a file is opened.
        self.assertFalse(self.driver.execute_script("return 'contourAreasWorker' in window"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
