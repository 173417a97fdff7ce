"""Serves the browser build's site (web/site_files.py makes it) on this
machine only, as a site host should: the page and the service worker are
asked for again on every visit (Cache-Control: no-cache, answered 304 when
unchanged), every file named at its current version (`name?v=HASH`) is kept
for a year, and a file's brotli or gzip copy goes to a browser that takes
it (Content-Encoding). The tests serve through it too, with their faults.

usage: serve.py SITE_DIR [PORT]"""
import functools
import http.server
import os
import re
import socket
import sys
import threading
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".json": "application/json",
         ".txt": "text/plain; charset=utf-8"}
# The copies site_files.py makes, best first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
FOREVER = "public, max-age=31536000, immutable"
ALWAYS_ASK = "no-cache"


def versions(site):
    """The current version of every versioned file, from the service
    worker's listing: {name: hash}."""
    try:
        with open(os.path.join(site, "sw.js")) as f:
            listing = f.read()
    except OSError:
        return {}
    return dict(re.findall(r'"url": "([\w.-]+)\?v=([0-9a-f]{8})"', listing))


class SiteHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "Stampedo"
    quiet = False

    def __init__(self, *args, directory, **kwargs):
        self.directory = directory
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def current_versions(self):
        """Read again whenever the site is rebuilt."""
        try:
            stamp = os.stat(os.path.join(self.directory, "sw.js")).st_mtime_ns
        except OSError:
            stamp = None
        cached = getattr(self.server, "versions", None)
        if cached is None or cached[0] != stamp:
            cached = self.server.versions = (stamp, versions(self.directory))
        return cached[1]

    def accepted(self):
        taken = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            fields = [f.strip() for f in part.split(";")]
            if fields[0] and not any(re.fullmatch(r"q=0(\.0*)?", f) for f in fields[1:]):
                taken.add(fields[0].lower())
        return taken

    def payload(self, name):
        """(bytes, encoding) to send for the file `name`, or None if there
        is no such file: its best compressed copy the browser takes, else
        the file itself."""
        path = os.path.join(self.directory, name)
        if not os.path.isfile(path):
            return None
        taken = self.accepted()
        for encoding, suffix in ENCODINGS:
            if encoding in taken and os.path.isfile(path + suffix):
                with open(path + suffix, "rb") as f:
                    return f.read(), encoding
        with open(path, "rb") as f:
            return f.read(), None

    def cache_control(self, name, query):
        wanted = urllib.parse.parse_qs(query).get("v", [None])[0]
        if wanted is not None and self.current_versions().get(name) == wanted:
            return FOREVER
        return ALWAYS_ASK

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        url = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(url.path).lstrip("/") or "index.html"
        # Only the files of the site's own folder, none of its dot files.
        if "/" in name or name.startswith(".") or "\\" in name:
            self.send_error(404)
            return
        found = self.payload(name)
        if found is None:
            self.send_error(404)
            return
        body, encoding = found
        stat = os.stat(os.path.join(self.directory, name))
        tag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, "-" + encoding if encoding else "")
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Cache-Control", self.cache_control(name, url.query))
        self.send_header("ETag", tag)
        if any(os.path.isfile(os.path.join(self.directory, name + s)) for _, s in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == tag:
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)


class SiteServer(http.server.ThreadingHTTPServer):
    """Keeps its open connections, so that closing it ends them too (a
    browser keeps its connections open between requests)."""
    daemon_threads = True

    def __init__(self, *args):
        super().__init__(*args)
        self.connections = set()
        self.lock = threading.Lock()

    def process_request(self, request, client_address):
        with self.lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def handle_error(self, request, client_address):
        # A browser drops the connections it no longer needs: no news.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)

    def close(self):
        """Stops serving and ends every connection."""
        self.shutdown()
        self.server_close()
        with self.lock:
            for connection in self.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


def serve(site, port=0, handler=SiteHandler):
    """A server for the site on 127.0.0.1 (port 0: any free one), not yet
    started: call serve_forever."""
    return SiteServer(("127.0.0.1", port), functools.partial(handler, directory=os.path.abspath(site)))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    server = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000)
    print("Stampedo is served at http://127.0.0.1:%d/ (Ctrl-C stops it)" % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
