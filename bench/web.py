#!/usr/bin/env python3
"""web.py - the web build's size and times (bench/web runs it after the
build):
  - the page's whole download: its files' bytes, before compression;
  - the first prompt after navigation, by the page's own performance timing
    (the "first-prompt" mark), in headless Chromium;
  - from pasting bench/parcel-255.txt to its area on the page (the "paste"
    and "shown" marks);
  - node build-wasm/contour-area.js on bench/parcel-255.txt against node
    running an empty script, wall time.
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

PAGE = page_test.PAGE
PARCEL = pathlib.Path("bench/parcel-255.txt")
PAGE_RUNS = 15
NODE_RUNS = 40


def median_ms(seconds):
    return statistics.median(seconds) * 1000


def page_size():
    files = sorted(PAGE.parent.iterdir())
    total = sum(f.stat().st_size for f in files)
    detail = ", ".join(f"{f.name} {f.stat().st_size}" for f in files)
    return total, detail


def page_times():
    profile = tempfile.TemporaryDirectory()
    driver = page_test.start_browser(profile.name)
    parcel = PARCEL.read_text()
    first, area = [], []
    try:
        for _ in range(PAGE_RUNS):
            driver.get(PAGE.as_uri())
            while driver.execute_script("return document.documentElement.dataset.state") != "waiting":
                time.sleep(0.001)
            first.append(driver.execute_script(
                "return performance.getEntriesByName('first-prompt')[0].startTime") / 1000)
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


def wall(command, stdin_path):
    times = []
    for _ in range(NODE_RUNS):
        with open(stdin_path, "rb") as stdin:
            start = time.perf_counter()
            subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
            times.append(time.perf_counter() - start)
    return median_ms(times)


def main():
    total, detail = page_size()
    print(f"page download: {total} bytes = {total / 1024:.1f} KiB (limit 200 KiB): {detail}")
    with tempfile.NamedTemporaryFile("w", suffix=".js") as empty:
        floor = wall(["node", empty.name], PARCEL)
        calculator = wall(["node", "build-wasm/contour-area.js"], PARCEL)
    print(f"node on parcel-255: {calculator:.1f} ms, node on an empty script: {floor:.1f} ms,"
          f" ratio {calculator / floor:.2f} (limit 1.5; medians of {NODE_RUNS})")
    first, area = page_times()
    print(f"first prompt after navigation: {first:.1f} ms (limit 300);"
          f" parcel-255 pasted to its area shown: {area:.1f} ms (limit 200; medians of {PAGE_RUNS})")


if __name__ == "__main__":
    main()
