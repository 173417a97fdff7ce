"""Debian's Chromium, headless, driven over the DevTools protocol, and the
game's page served to it over HTTP on the loopback interface. Just what the
browser tests need: load a page, run script in it, take screenshots, send
pointer and key input as a player's. The site is served as web/serve.py
serves it."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import serve
import websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
# Headless WebGL needs SwiftShader; as root Chromium needs --no-sandbox; a
# fresh profile and no background traffic keep every run alike.
FLAGS = [
    "--headless", "--no-sandbox", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--window-size=1000,800",
    # As on a desktop, sound may start only once the player acts on the page.
    "--autoplay-policy=user-gesture-required",
    "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
]


class QuietSite(serve.SiteHandler):
    """The site as web/serve.py serves it, without a line per request."""
    quiet = True


class Site:
    """Serves one folder on 127.0.0.1 at a free port (or the one given),
    until closed."""

    def __init__(self, folder, handler=QuietSite, port=0):
        self.server = serve.serve(folder, port, handler)
        self.port = self.server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.close()


class Browser:
    """One headless Chromium with one page, over the page's DevTools socket."""

    def __init__(self, timeout=60):
        self.profile = tempfile.mkdtemp(prefix="stampedo-chromium-")
        self.process = subprocess.Popen([CHROMIUM] + FLAGS + ["--user-data-dir=" + self.profile,
                                                              "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("Chromium did not open its DevTools port")
            time.sleep(0.05)
        with open(port_file) as f:
            port = int(f.readline())
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=timeout,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def send(self, method, session=None, **params):
        """Sends a command without waiting for its answer; returns its id.
        A session (from Target.attachedToTarget) sends it to that target,
        such as a frame of its own."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        return self.next_id

    def answer(self, wanted):
        while True:
            message = json.loads(self.socket.recv())
            if "id" not in message:
                self.events.append(message)
            elif message["id"] == wanted:
                if "error" in message:
                    raise RuntimeError("%s" % message["error"])
                return message.get("result", {})

    def call(self, method, session=None, **params):
        return self.answer(self.send(method, session, **params))

    def burst(self, commands):
        """Sends (method, params) commands back to back, then collects their
        answers: the browser gets them together, as fast as it can take them."""
        ids = [self.send(method, **params) for method, params in commands]
        for wanted in ids:
            self.answer(wanted)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError("in the page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def before_load(self, script):
        self.call("Page.addScriptToEvaluateOnNewDocument", source=script)

    def open(self, url):
        self.call("Page.navigate", url=url)

    def screenshot(self, x, y, width, height, quick=False, scale=1):
        """PNG bytes of that part of the page (in CSS pixels, shot at that
        scale); JPEG (at most a shade or two off) when quick, which takes
        the browser half the time."""
        options = {"format": "jpeg", "quality": 95} if quick else {"format": "png"}
        result = self.call("Page.captureScreenshot",
                           clip={"x": x, "y": y, "width": width, "height": height, "scale": scale},
                           **options)
        return base64.b64decode(result["data"])

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
