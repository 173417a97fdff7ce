"""The page while it loads and when it cannot start: the progress bar in
the game's colours, then a panel with a retry, never a game with blank
pictures, for a browser without WebGL, a data file the server refuses, one
whose download stalls, one cut short and one of another build (same size,
other bytes), a program (index.wasm) missing or damaged, and a page in a
sandboxed frame, whose requests are blocked (not a connection problem); a
retry after the server mends loads the game, past the damaged copy the
browser's cache holds. No failure leaves an uncaught error in the console.
Also the page's small parts: the noscript line, the favicon, the footer's
version and credits link, focus on the button, and F5 and Ctrl+R left to
the browser."""
import json
import os
import re
import time

import serve
from chromium import Browser, QuietSite, Site
from page_player import CAPTURE_SCRIPT
from scenario import START_TIMEOUT, Scenario
from web_scenario import PANEL


# A page that holds the game in a frame sandboxed as some sites do it.
FRAME_PAGE = b'<!doctype html><iframe sandbox="allow-scripts" src="/" width="840" height="700"></iframe>'


class Mending(QuietSite):
    """Serves the site, with the file `target` (the data file unless said)
    spoilt as `fault` says: None (whole), "missing" (404), "stall" (half of
    it, then nothing), "short" (the first half only), "other" (one byte
    changed), "slow" (whole, in pieces, for the progress bar to show). Also
    serves FRAME_PAGE as /frame.html."""
    fault = None
    target = "index.data"

    def do_GET(self):
        if self.path == "/frame.html":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(FRAME_PAGE)))
            self.end_headers()
            self.wfile.write(FRAME_PAGE)
            return
        if not self.path.startswith("/" + self.target) or self.fault is None:
            return super().do_GET()
        with open(os.path.join(self.directory, self.target), "rb") as f:
            data = bytearray(f.read())
        if self.fault == "missing":
            self.send_error(404)
            return
        if self.fault == "other":
            data[len(data) // 2] ^= 0xFF
        length = len(data)
        if self.fault == "short":
            data = data[:length // 2]
            length = len(data)
        self.send_response(200)
        self.send_header("Content-Type", serve.TYPES[os.path.splitext(self.target)[1]])
        self.send_header("Content-Length", str(length))
        self.end_headers()
        if self.fault == "stall":
            self.wfile.write(data[:len(data) // 2])
            self.wfile.flush()
            time.sleep(30)
            return
        if self.fault == "slow":
            step = len(data) // 20
            for start in range(0, len(data), step):
                self.wfile.write(data[start:start + step])
                self.wfile.flush()
                time.sleep(0.15)
            return
        self.wfile.write(data)


class FaultySite(Site):
    def __init__(self, folder):
        self.handler = type("Handler", (Mending,), {})
        Site.__init__(self, folder, self.handler)


def wait_panel(browser, what, timeout):
    deadline = time.monotonic() + timeout
    panel = None
    while time.monotonic() < deadline:
        try:
            panel = json.loads(browser.evaluate(PANEL))
        except RuntimeError:
            panel = None
        if panel and what(panel):
            return panel
        time.sleep(0.1)
    return panel


def failed(panel):
    return panel["shown"] and panel["button"] == "Try again"


def load(sc, site, fault, before=""):
    browser = Browser()
    browser.before_load(CAPTURE_SCRIPT + "\nwindow.Module.stallSeconds = 3;")
    if before:
        browser.before_load(before)
    site.handler.fault = fault
    browser.open(site.url)
    return browser


def failure(sc, site, fault, expected, before=""):
    browser = load(sc, site, fault, before)
    try:
        panel = wait_panel(browser, failed, 60)
        sc.expect(panel is not None and failed(panel) and expected in panel["text"]
                  and panel["title"] == "Stampedo cannot start",
                  "%s: the page says it cannot start, and why: %s" % (fault or "no WebGL", panel))
        sc.expect(panel is not None and panel["focused"] == "panel-button", "the retry button has the focus")
        time.sleep(1)
        panel = json.loads(browser.evaluate(PANEL))
        sc.expect(panel["frames"] == 0, "and the game never drew a frame: %s" % panel["frames"])
        return browser
    except Exception:
        browser.close()
        raise


def play(sc):
    site = FaultySite(sc.binary)
    try:
        # Progress: a slow download shows the bar moving, then the game.
        browser = load(sc, site, "slow")
        seen = set()
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            try:
                panel = json.loads(browser.evaluate(PANEL))
            except RuntimeError:  # the page is not there yet
                time.sleep(0.05)
                continue
            if panel["progress"]:
                seen.add(panel["progress"])
            if panel["frames"] > 0:
                break
            time.sleep(0.05)
        sc.expect(len(seen) >= 3, "the progress bar moves while the data downloads: %s" % sorted(seen))
        panel = wait_panel(browser, lambda p: not p["shown"], 30)
        sc.expect(panel is not None and not panel["shown"] and panel["frames"] > 0,
                  "the panel goes once the game draws")
        icon = browser.evaluate("fetch(document.querySelector('link[rel=icon]').href)"
                                ".then(r => r.ok && r.headers.get('content-type'))", await_promise=True)
        sc.expect(icon == "image/png", "the favicon is the game's icon: %s" % icon)
        # The footer's credits link leads to the credits, which the site's
        # folder carries, as text a browser shows; the version beside it is
        # a real one.
        credits = json.loads(browser.evaluate(
            "fetch(document.getElementById('credits').href).then(async r => JSON.stringify("
            "{status: r.status, type: r.headers.get('content-type'), text: await r.text()}))",
            await_promise=True))
        with open(os.path.join(sc.data, os.pardir, "CREDITS")) as f:
            sc.expect(credits["status"] == 200 and credits["text"] == f.read()
                      and credits["type"].startswith("text/plain"),
                      "the footer's link gives the credits as text: %s, %s, %r"
                      % (credits["status"], credits["type"], credits["text"][:60]))
        version = browser.evaluate("document.getElementById('version').textContent")
        sc.expect(re.fullmatch(r"\d+\.\d+(\.\d+)?", version or "") is not None,
                  "the footer names the game's version: %r" % version)
        # F5 and Ctrl+R reload the page during play, as on any page.
        for name, key, code, number, modifiers in (("F5", "F5", "F5", 116, 0),
                                                   ("Ctrl+R", "r", "KeyR", 82, 2)):
            browser.evaluate("window.beforeReload = true")
            for kind in ("rawKeyDown", "keyUp"):
                browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, modifiers=modifiers,
                             windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)
            deadline = time.monotonic() + 20
            reloaded = False
            while time.monotonic() < deadline and not reloaded:
                time.sleep(0.2)
                try:
                    reloaded = browser.evaluate("!window.beforeReload && !!window.Module && Module.frames > 0")
                except RuntimeError:
                    pass
            sc.expect(reloaded, "%s reloads the page, and the game starts again" % name)
        browser.close()

        browser = failure(sc, site, None, "WebGL",
                          "HTMLCanvasElement.prototype.getContext = () => null;")
        try:
            kept = browser.evaluate("Promise.all([navigator.serviceWorker.getRegistration(), caches.keys()])"
                                    ".then(([r, k]) => JSON.stringify([!!r, k]))", await_promise=True)
            sc.expect(kept == "[false,[]]", "a page that cannot run installs no worker and keeps nothing: %s"
                      % kept)
        finally:
            browser.close()
        failure(sc, site, "stall", "stalled").close()
        failure(sc, site, "short", "incomplete").close()

        # "Try again" goes to the network, whatever the browser's cache holds:
        # for the data and for the program, the server first refuses the file,
        # then (at the retry) sends it damaged, which the browser's cache then
        # keeps, then mends it: the next retry starts the game.
        for target, missing, damaged in (
                ("index.data", "404", "data is damaged"),
                ("index.wasm", "program (index.wasm) could not be downloaded (the server answered 404",
                 "program (index.wasm) is damaged")):
            site.handler.target = target
            browser = failure(sc, site, "missing", missing)
            try:
                site.handler.fault = "other"
                browser.evaluate("document.getElementById('panel-button').click()")
                panel = wait_panel(browser, lambda p: failed(p) and damaged in p["text"], 60)
                sc.expect(panel is not None and damaged in panel["text"],
                          "%s: Try again, the file now damaged, says so: %s" % (target, panel))
                uncaught = [e["params"]["exceptionDetails"] for e in browser.events
                            if e.get("method") == "Runtime.exceptionThrown"]
                sc.expect(not uncaught, "%s: no uncaught error: %s" % (target, uncaught[:2]))
                site.handler.fault = None
                browser.evaluate("document.getElementById('panel-button').click()")
                deadline = time.monotonic() + START_TIMEOUT
                frames = 0
                while time.monotonic() < deadline and frames == 0:
                    time.sleep(0.2)
                    try:
                        frames = json.loads(browser.evaluate(PANEL))["frames"]
                    except RuntimeError:
                        pass
                sc.expect(frames > 0, "%s: Try again, with the file mended, starts the game" % target)
            finally:
                browser.close()
        site.handler.target = "index.data"

        # In a sandboxed frame the page's requests are blocked: it says so.
        # The frame is a target of its own.
        browser = Browser()
        try:
            browser.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False, flatten=True)
            browser.open(site.url + "frame.html")
            panel = None
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and not (panel and failed(panel)):
                time.sleep(0.2)
                browser.evaluate("0")  # takes in the events meanwhile
                for event in browser.events:
                    if event.get("method") == "Target.attachedToTarget":
                        try:
                            answer = browser.call("Runtime.evaluate", event["params"]["sessionId"],
                                                  expression=PANEL, returnByValue=True)
                            panel = json.loads(answer["result"]["value"])
                        except (RuntimeError, KeyError, TypeError):
                            pass
            sc.expect(panel is not None and failed(panel) and "frame" in panel["text"]
                      and "connection" not in panel["text"],
                      "in a sandboxed frame the page blames the frame, not the connection: %s" % panel)
        finally:
            browser.close()

        browser = Browser()
        try:
            browser.call("Emulation.setScriptExecutionDisabled", value=True)
            browser.open(site.url)
            time.sleep(2)
            text = browser.evaluate("document.body.innerText")
            sc.expect("needs JavaScript" in text, "without scripts the page says it needs them: %r"
                      % text[:200])
        finally:
            browser.close()
    finally:
        site.close()


if __name__ == "__main__":
    Scenario("loading").run(play)
