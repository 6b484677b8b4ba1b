#!/usr/bin/env python3
"""offline_test.py - the page offline and installable, in headless Chromium.

Serves the page's folder over http on 127.0.0.1 (a server thread on a free
port, each test its own port and so its own origin, with its own service
worker and caches), and checks that once visited the page loads and
computes with the server down, that a changed page takes over at the next
load, that the manifest and icons are good, and that where a service worker
cannot work (plain http from another host name, a page opened from disk)
none is registered and the page works as ever.

Environment as page_test.py's: CONTOUR_AREA_PAGE (the built index.html).
"""
import functools
import http.server
import json
import pathlib
import shutil
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_test import CHROMIUM_FLAGS, PAGE, InBrowser

SOURCE = pathlib.Path(__file__).resolve().parents[2]
SQUARE = ["4", "0", "0", "100", "0", "100", "100", "0", "100", ""]
AREA = "The area of a contour is:   1.00000ha"
# A name that is not localhost, for the browser to reach 127.0.0.1 by.
OTHER_HOST = "contour-area.test"


class Server:
    """The folder over http on 127.0.0.1, on a free port, in a thread;
    remembers the paths asked for. Its answers are not to be stored, so that
    with the server down only the service worker can give the page."""

    def __init__(self, folder):
        self.paths = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".webmanifest": "application/manifest+json"}

            def log_message(self, *args):
                server.paths.append(self.path)

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

        handler = functools.partial(Handler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, host="127.0.0.1"):
        return f"http://{host}:{self.port}/"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile, "--window-size=1280,800",
                                  f"--host-resolver-rules=MAP {OTHER_HOST} 127.0.0.1"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Offline(InBrowser):
    @classmethod
    def start(cls, profile):
        return start_browser(profile)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.spy_on_registration()

    def serve(self, folder=PAGE.parent):
        server = Server(folder)
        self.addCleanup(server.stop)
        return server

    # -- driving the page

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)
        self.settle()

    def run_square(self):
        """Types the 100 m square line by line; returns the transcript."""
        field = self.driver.find_element(By.ID, "line")
        for line in SQUARE:
            field.send_keys(line, Keys.ENTER)
            self.settle()
        self.assertEqual(self.js("return document.documentElement.dataset.state"), "ended")
        return self.js("return document.getElementById('transcript').textContent")

    def controlled(self):
        """Waits for the service worker to be ready and to control the
        page; False if it does not within a few seconds."""
        return self.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               const workers = navigator.serviceWorker;
               workers.ready.then(() => {
                 if (workers.controller) return done(true);
                 workers.addEventListener('controllerchange', () => done(true));
                 setTimeout(() => done(!!workers.controller), 5000);
               });""")

    def visit_until_controlled(self, url):
        self.open(url)
        if not self.controlled():
            self.open(url)  # a page loaded before its service worker
        self.assertTrue(self.controlled(), "no service worker controls the page")

    def cache_names(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; caches.keys().then(done);")

    def network_log(self, method):
        """The parameters of the browser's network events of that kind
        since the last call."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == method:
                yield message["params"]

    def requested(self):
        """The URLs the browser asked for since the last call."""
        return [params["request"]["url"] for params in self.network_log("Network.requestWillBeSent")]

    @classmethod
    def spy_on_registration(cls):
        """Counts each page's calls to register a service worker, in
        window.registrations."""
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.registrations = 0;
            if (window.ServiceWorkerContainer) {
              const register = ServiceWorkerContainer.prototype.register;
              ServiceWorkerContainer.prototype.register = function (...args) {
                window.registrations += 1;
                return register.apply(this, args);
              };
            }"""})

    def registrations_after_load(self):
        while self.js("return document.readyState") != "complete":
            time.sleep(0.01)
        time.sleep(1)  # for a registration to have been tried
        return self.js("return window.registrations")

    # -- the tests

    def test_once_visited_it_loads_and_computes_offline(self):
        server = self.serve()
        url = server.url()
        self.open(url)
        self.assertEqual(self.registrations_after_load(), 1)
        # The service worker takes over the page that installed it.
        self.assertTrue(self.controlled(), "no service worker controls the page")
        server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(url, timeout=5)
        self.requested()
        self.open(url)
        self.assertIn(AREA, self.run_square())
        # Each of the page's files came from the service worker.
        answers = {params["response"]["url"]: params["response"]["fromServiceWorker"]
                   for params in self.network_log("Network.responseReceived")}
        for name in ("", "page.css", "page.js", "contour-area.js", "offline.js"):
            self.assertIs(answers.get(url + name), True, (name, answers))

    def test_a_new_version_takes_over_at_the_next_load(self):
        folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        shutil.copytree(PAGE.parent, folder, dirs_exist_ok=True)
        server = self.serve(folder)
        url = server.url()
        self.visit_until_controlled(url)
        prefix = "contour-area " + url + " "
        old = self.cache_names()
        self.assertEqual(len(old), 1, old)
        self.assertTrue(old[0].startswith(prefix), old)

        # A new page.css and a file more, and the service worker the build
        # writes for them.
        with open(folder / "page.css", "a") as css:
            css.write(":root { --version-test: 2; }\n")
        (folder / "later.js").write_text("'use strict';\n")
        subprocess.run(["cmake", f"-Dpage_dir={folder}",
                        f"-Dtemplate={SOURCE / 'web/service-worker.js'}",
                        "-P", str(SOURCE / "cmake/offline.cmake")], check=True,
                       capture_output=True)
        worker = (folder / "service-worker.js").read_text()
        new = prefix + worker.split("const VERSION = '")[1].split("'")[0]
        self.assertNotEqual([new], old)

        # This load checks for the new version, which installs and takes over.
        self.open(url)
        deadline = time.monotonic() + 20
        while self.cache_names() != [new]:
            self.assertLess(time.monotonic(), deadline, (self.cache_names(), new))
            time.sleep(0.1)
        # The next load is all of the new version.
        self.open(url)
        self.assertTrue(self.controlled())
        self.assertEqual(self.js("return getComputedStyle(document.documentElement)"
                                 ".getPropertyValue('--version-test').trim()"), "2")
        self.assertEqual(self.cache_names(), [new])
        self.assertTrue(self.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               caches.open(arguments[0]).then(c => c.match('later.js')).then(r => done(!!r));""",
            new), "the file more is not kept")

    def test_manifest_and_icons(self):
        server = self.serve()
        self.open(server.url())
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["url"], server.url() + "manifest.webmanifest")
        self.assertEqual(manifest["errors"], [])
        data = json.loads(manifest["data"])
        self.assertEqual((data["start_url"], data["scope"], data["display"]),
                         (".", ".", "standalone"))
        self.assertTrue(data["name"] and data["short_name"])
        # The light colours of page.css.
        self.assertEqual((data["background_color"], data["theme_color"]), ("#f6f7f9", "#f6f7f9"))
        self.assertIn("#f6f7f9", (PAGE.parent / "page.css").read_text())
        sizes = {icon["sizes"]: icon for icon in data["icons"]}
        self.assertEqual(sizes.keys(), {"any", "192x192", "512x512"})
        self.assertEqual(sizes["any"]["type"], "image/svg+xml")
        # Each icon, and the apple-touch-icon, loads at its size.
        touch = self.js("return document.querySelector('link[rel=apple-touch-icon]').href")
        icons = [(server.url() + icon["src"], icon["sizes"]) for icon in data["icons"]]
        for src, size in icons + [(touch, "192x192")]:
            with self.subTest(icon=src):
                width, height = self.driver.execute_async_script(
                    """const done = arguments[arguments.length - 1];
                       const image = new Image();
                       image.onload = () => done([image.naturalWidth, image.naturalHeight]);
                       image.onerror = () => done([0, 0]);
                       image.src = arguments[0];""", src)
                self.assertGreater(width, 0)
                if size != "any":
                    self.assertEqual(f"{width}x{height}", size)
        self.assertEqual(self.js(
            "return [...document.querySelectorAll('meta[name=theme-color]')].map(m => m.content)"),
            ["#f6f7f9", "#15181c"])

    def test_plain_http_from_another_host_works_without_a_service_worker(self):
        server = self.serve()
        url = server.url(OTHER_HOST)
        self.open(url)
        self.assertFalse(self.js("return window.isSecureContext"))
        self.assertIn(AREA, self.run_square())
        self.assertEqual(self.registrations_after_load(), 0)
        self.assertNotIn("/service-worker.js", server.paths)
        self.assertIn("/offline.js", server.paths)

    def test_from_disk_no_service_worker_and_the_dialogue_works(self):
        self.requested()
        self.open(PAGE.as_uri())
        self.assertIn(AREA, self.run_square())
        self.assertEqual(self.registrations_after_load(), 0)
        urls = self.requested()
        self.assertIn(PAGE.parent.as_uri() + "/offline.js", urls)
        self.assertNotIn(PAGE.parent.as_uri() + "/service-worker.js", urls)
        self.assertFalse(self.js("return !!(navigator.serviceWorker"
                                 " && navigator.serviceWorker.controller)"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
