"""web/serve.py, the site's server, asked over HTTP as a browser asks it,
on the built site: the page and the worker always asked again, a file at
its current version kept for a year (at another version, not), brotli or
gzip as the browser takes them and the same bytes once unpacked, 304 for an
unchanged file, nothing outside the site's folder, and loopback only.

usage: web_serve_test.py SITE_DIR"""
import gzip
import http.client
import json
import os
import re
import sys
import threading
import unittest

import serve

try:
    import brotli
except ImportError:
    brotli = None

SITE = None


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve.serve(SITE)
        serve.SiteHandler.quiet = True  # a line per request would bury the results
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        with open(os.path.join(SITE, "index.html")) as f:
            page = f.read()
        cls.stamp = json.loads(re.search(r'id="stampedo-build">(.*?)</script>', page).group(1))

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def get(self, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def original(self, name):
        with open(os.path.join(SITE, name), "rb") as f:
            return f.read()

    def test_loopback_only(self):
        self.assertEqual(self.server.server_address[0], "127.0.0.1")

    def test_page_and_worker_are_asked_again(self):
        for path in ("/", "/index.html", "/sw.js"):
            response, _ = self.get(path)
            self.assertEqual(response.status, 200, path)
            self.assertEqual(response.getheader("Cache-Control"), "no-cache", path)
        response, _ = self.get("/")
        again, body = self.get("/", **{"If-None-Match": response.getheader("ETag")})
        self.assertEqual((again.status, body), (304, b""))

    def test_versioned_files_are_kept(self):
        for name, info in self.stamp["files"].items():
            response, _ = self.get("/%s?v=%s" % (name, info["v"]))
            self.assertEqual(response.getheader("Cache-Control"), serve.FOREVER, name)
            stale, _ = self.get("/%s?v=00000000" % name)
            self.assertEqual(stale.getheader("Cache-Control"), "no-cache", name)
            bare, _ = self.get("/" + name)
            self.assertEqual(bare.getheader("Cache-Control"), "no-cache", name)

    def test_compressed_as_the_browser_takes_it(self):
        v = self.stamp["files"]["index.wasm"]["v"]
        wasm = self.original("index.wasm")
        cases = [("br, gzip, deflate", "br" if brotli else "gzip"), ("gzip", "gzip"),
                 ("gzip;q=0, br;q=0", None), ("", None), ("identity", None)]
        for accepted, expected in cases:
            response, body = self.get("/index.wasm?v=" + v, **{"Accept-Encoding": accepted})
            self.assertEqual(response.getheader("Content-Encoding"), expected, accepted)
            self.assertEqual(response.getheader("Content-Type"), "application/wasm")
            self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
            self.assertEqual(int(response.getheader("Content-Length")), len(body))
            unpacked = {"br": lambda b: brotli.decompress(b), "gzip": gzip.decompress,
                        None: lambda b: b}[expected](body)
            self.assertEqual(unpacked, wasm, accepted)
            if expected:
                self.assertLess(len(body), 0.6 * len(wasm))
        # The data's pictures, font and music are compressed already: sent as they are.
        response, body = self.get("/index.data", **{"Accept-Encoding": "br, gzip"})
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertEqual(body, self.original("index.data"))

    def test_nothing_outside_the_site(self):
        for path in ("/../README.md", "/%2e%2e/README.md", "/..%2fREADME.md", "/.hidden", "/nothing.js",
                     "/game/index.js"):
            response, _ = self.get(path)
            self.assertEqual(response.status, 404, path)


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
