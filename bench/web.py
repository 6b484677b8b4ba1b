#!/usr/bin/env python3
"""web.py - the web build's size and times (bench/web runs it after the
build):
  - the page's whole download: the bytes of every file of its folder,
    before compression, all of which its service worker keeps (at most
    300 KiB);
  - the first prompt after navigation, by the page's own performance timing
    (the "first-prompt" mark), in headless Chromium: opened from disk, and
    served over http from 127.0.0.1 by its service worker, the server down;
  - from pasting bench/parcel-255.txt to its area on the page (the "paste"
    and "shown" marks);
  - bench/parcel-255.txt typed line by line: for each point, the time from
    its Y's line shown in the transcript to the drawing updated (the
    "shown" and "drawn" marks), against one frame at 60 Hz;
  - node build-wasm/contour-area.js on bench/parcel-255.txt against node
    running an empty script, wall time;
  - a point list of about 100 MB (bench/make-parcels) through the page's
    "Open a file", from choosing it to the results ready, against
    node build-wasm/contour-areas.js on the same file.
Each time is the median of several runs."""
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/web"))
os.environ.setdefault("CONTOUR_AREA_PAGE", "build-wasm/web/index.html")
os.environ.setdefault("CONTOUR_AREA_NATIVE", "build/contour-area")
os.environ.setdefault("CONTOUR_AREA_RECORD", "build-wasm/transcripts")
os.environ.setdefault("CONTOUR_AREA_SCREENSHOTS", "build-wasm/screenshots")
import page_test  # noqa: E402  (the browser's start-up and flags)
from selenium.webdriver.common.by import By  # noqa: E402
import offline_test  # noqa: E402  (the http server)

PAGE = page_test.PAGE
PARCEL = pathlib.Path("bench/parcel-255.txt")
PAGE_LIMIT = 300 * 1024  # bytes
PAGE_RUNS = 15
NODE_RUNS = 40


def median_ms(seconds):
    return statistics.median(seconds) * 1000


def page_size():
    files = sorted(f for f in PAGE.parent.iterdir() if f.is_file())
    total = sum(f.stat().st_size for f in files)
    detail = ", ".join(f"{f.name} {f.stat().st_size}" for f in files)
    return total, len(files), detail


def first_prompt(driver, url):
    """Opens the page; the time of its first prompt, in seconds."""
    driver.get(url)
    while driver.execute_script("return document.documentElement.dataset.state") != "waiting":
        time.sleep(0.001)
    return driver.execute_script(
        "return performance.getEntriesByName('first-prompt')[0].startTime") / 1000


def page_times():
    profile = tempfile.TemporaryDirectory()
    driver = page_test.start_browser(profile.name)
    parcel = PARCEL.read_text()
    first, area = [], []
    try:
        for _ in range(PAGE_RUNS):
            first.append(first_prompt(driver, PAGE.as_uri()))
            driver.execute_script(
                """const data = new DataTransfer();
                   data.setData('text/plain', arguments[0]);
                   document.getElementById('line').dispatchEvent(new ClipboardEvent('paste',
                       {clipboardData: data, bubbles: true, cancelable: true}));""", parcel)
            while driver.execute_script("return document.documentElement.dataset.state") != "ended":
                time.sleep(0.001)
            area.append(driver.execute_script(
                """const paste = performance.getEntriesByName('paste').pop().startTime;
                   return performance.getEntriesByName('shown').pop().startTime - paste;""") / 1000)
            assert "The area of a contour is:" in driver.execute_script(
                "return document.getElementById('transcript').textContent")
    finally:
        driver.quit()
        profile.cleanup()
    return median_ms(first), median_ms(area)


def drawing_times():
    """Per point of parcel-255 typed line by line: from the transcript
    shown to the drawing updated, in ms."""
    profile = tempfile.TemporaryDirectory()
    driver = page_test.start_browser(profile.name)
    lines = PARCEL.read_text().split("\n")
    times = []
    try:
        driver.get(PAGE.as_uri())
        for index, line in enumerate(lines[:511]):
            while driver.execute_script("return document.documentElement.dataset.state") != "waiting":
                time.sleep(0.001)
            driver.execute_script(
                """performance.clearMarks();
                   document.getElementById('line').value = arguments[0];
                   document.getElementById('entry').requestSubmit();""", line)
            while driver.execute_script(
                    "return performance.getEntriesByName('drawn').length") == 0:
                time.sleep(0.001)
            if index % 2 == 0 and index > 0:  # a Y: one more point drawn
                times.append(driver.execute_script(
                    """return performance.getEntriesByName('drawn')[0].startTime -
                              performance.getEntriesByName('shown')[0].startTime;"""))
        drawn = driver.execute_script(
            "return document.querySelectorAll('[data-point]').length")
        assert drawn == 255, drawn
    finally:
        driver.quit()
        profile.cleanup()
    return times


def big_file_times(runs=3):
    """Seconds for a 100 MB point list: the page's file run and node's,
    medians of a few runs, and the file's size."""
    folder = tempfile.TemporaryDirectory()
    subprocess.run([sys.executable, "bench/make-parcels", "-o", folder.name, "-n", "215000"],
                   check=True)
    points = pathlib.Path(folder.name) / "parcels.txt"
    node = []
    for _ in range(runs):
        with open(os.devnull, "wb") as sink:
            start = time.perf_counter()
            subprocess.run(["node", "build-wasm/contour-areas.js", str(points)], stdout=sink,
                           check=True)
            node.append(time.perf_counter() - start)
    profile = tempfile.TemporaryDirectory()
    driver = page_test.start_browser(profile.name)
    page = []
    try:
        for _ in range(runs):
            driver.get(PAGE.as_uri())
            start = time.perf_counter()
            driver.find_element(By.ID, "file-input").send_keys(str(points.resolve()))
            while driver.execute_script(
                    "return document.getElementById('files').dataset.fileState") != "done":
                time.sleep(0.01)
            page.append(time.perf_counter() - start)
    finally:
        driver.quit()
        profile.cleanup()
    size = points.stat().st_size
    folder.cleanup()
    return statistics.median(page), statistics.median(node), size


def first_prompt_offline():
    """The first prompt of the page served by its service worker: visited
    once from a local server, which then stops."""
    profile = tempfile.TemporaryDirectory()
    driver = page_test.start_browser(profile.name)
    driver.set_script_timeout(30)
    server = offline_test.Server(PAGE.parent)
    try:
        first_prompt(driver, server.url())
        assert driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               navigator.serviceWorker.ready.then(() => setTimeout(
                 () => done(!!navigator.serviceWorker.controller), 1000));"""), "not controlled"
        server.stop()
        return median_ms([first_prompt(driver, server.url()) for _ in range(PAGE_RUNS)])
    finally:
        driver.quit()
        profile.cleanup()


def wall(command, stdin_path):
    times = []
    for _ in range(NODE_RUNS):
        with open(stdin_path, "rb") as stdin:
            start = time.perf_counter()
            subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
            times.append(time.perf_counter() - start)
    return median_ms(times)


def main():
    total, count, detail = page_size()
    verdict = "below" if total < PAGE_LIMIT else "NOT below"
    print(f"page download: {count} files, {total} bytes = {total / 1024:.1f} KiB,"
          f" {verdict} the limit of {PAGE_LIMIT} bytes (300 KiB): {detail}")
    with tempfile.NamedTemporaryFile("w", suffix=".js") as empty:
        floor = wall(["node", empty.name], PARCEL)
        calculator = wall(["node", "build-wasm/contour-area.js"], PARCEL)
    print(f"node on parcel-255: {calculator:.1f} ms, node on an empty script: {floor:.1f} ms,"
          f" ratio {calculator / floor:.2f} (limit 1.5; medians of {NODE_RUNS})")
    first, area = page_times()
    print(f"first prompt after navigation: {first:.1f} ms (limit 300);"
          f" parcel-255 pasted to its area shown: {area:.1f} ms (limit 200; medians of {PAGE_RUNS})")
    page, node, size = big_file_times()
    print(f"a {size / 1e6:.0f} MB point list: the page {page:.2f} s, node {node:.2f} s;"
          f" the page at {node / page:.2f} of node's speed (at least 0.5; medians of 3)")
    times = drawing_times()
    frame = 1000 / 60
    print(f"drawing updated after a point is shown, {len(times)} points of parcel-255 typed:"
          f" median {statistics.median(times):.1f} ms, slowest {max(times):.1f} ms,"
          f" {sum(t > frame for t in times)} over one frame ({frame:.1f} ms)")
    print(f"first prompt served by the service worker, server down: {first_prompt_offline():.1f} ms"
          f" (limit 300; median of {PAGE_RUNS})")
    if total >= PAGE_LIMIT:
        sys.exit("the page is too big")


if __name__ == "__main__":
    main()
