"""The page's versions and its service worker, as a returning player meets
them: one Chromium profile throughout, the site served as web/serve.py
serves it, with every request counted and a file damaged on demand, and
rebuilt in place between visits (site_files.py run again on a copy of the
linked game with its script changed, and its data where said).

- A first visit downloads the game's data, program and script once each:
  the worker installed after the game started took them from the page.
- A rebuilt site reaches the returning player, online, within two reloads;
  with the server gone, the game plays from the worker.
- A rebuild with new data that the server damages: the panel says so;
  mended, "Try again" plays it, and no cache (the worker's, nor the
  browser's own) holds the damaged copy.

usage: web_cache_test.py SITE_DIR DATA_DIR ARTEFACT_DIR GAME_DIR"""
import collections
import json
import os
import re
import shutil
import tempfile
import time

import site_files
from chromium import Browser, QuietSite, Site
from page_player import CAPTURE_SCRIPT
from scenario import START_TIMEOUT, Scenario
from web_scenario import PANEL

WEB_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web")
WORKER_TIMEOUT = 60


class Counting(QuietSite):
    """Counts the requests for each file; sends `damaged` (a file's name)
    with one byte changed."""
    counts = collections.Counter()
    damaged = None

    def answer(self, send_body):
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        self.counts[name] += 1
        QuietSite.answer(self, send_body)

    def payload(self, name):
        if name != self.damaged:
            return QuietSite.payload(self, name)
        with open(os.path.join(self.directory, name), "rb") as f:
            data = bytearray(f.read())
        data[len(data) // 2] ^= 0xFF
        return bytes(data), None


def poll(browser, expression, timeout, await_promise=False):
    """The expression's value once it is true (None on time out); a page
    that is between documents is asked again."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            value = browser.evaluate(expression, await_promise)
        except RuntimeError:
            value = None
        if value:
            return value
        time.sleep(0.1)
    return None


BUILD = "JSON.parse(document.getElementById('stampedo-build').textContent).build"
# Once the worker has settled (nothing installing) with only this build's
# cache: the caches there are and whether it controls the page.
WORKER = """navigator.serviceWorker.getRegistration().then(r => r && r.active && !r.installing && !r.waiting
  ? caches.keys().then(keys => keys.join() === 'stampedo-%s'
      && JSON.stringify({keys: keys, controlled: !!navigator.serviceWorker.controller}))
  : null)"""
# Every copy of a file the page can reach: in each of the worker's caches,
# and in the browser's HTTP cache (asked with the worker bypassed): the
# FNV-1a hash of each as the loader computes it, or null where none.
COPIES = """(async (url) => {
  const hash = async (response) => response && response.ok
      ? stampedoHex(stampedoFnv1a(new Uint8Array(await response.arrayBuffer()))) : null;
  const found = {};
  for (const key of await caches.keys()) found[key] = await hash(await (await caches.open(key)).match(url));
  try {
    found.http = await hash(await fetch(url, {cache: 'only-if-cached', mode: 'same-origin'}));
  } catch (e) {
    found.http = null;
  }
  return JSON.stringify(found);
})(%r)"""


def rebuild(game, folder, site, label, new_data=False):
    """The site rebuilt in place from a copy of the linked game whose script
    (and, with new_data, one byte of its music inside the data) differ;
    returns the new page's stamp."""
    copy = os.path.join(folder, label)
    shutil.copytree(game, copy)
    with open(os.path.join(copy, "index.js"), "a") as f:
        f.write("\n// %s\n" % label)
    if new_data:
        with open(os.path.join(copy, "index.js")) as f:
            script = f.read()
        start, end = map(int, re.search(r'"filename": ?"/audio/[^"]+\.mp3", ?"start": ?(\d+), ?"end": ?(\d+)',
                                        script).groups())
        with open(os.path.join(copy, "index.data"), "r+b") as f:
            f.seek((start + end) // 2)
            byte = f.read(1)[0]
            f.seek((start + end) // 2)
            f.write(bytes([byte ^ 0x01]))
    return site_files.make_site(copy, WEB_DIR, site, label)


def wait_playing(sc, browser, what):
    frames = poll(browser, "window.Module && Module.frames", START_TIMEOUT)
    sc.require(bool(frames), "%s: the game draws" % what)


def play(sc):
    game_dir = os.path.abspath(sc.arguments[0])
    work = tempfile.mkdtemp(prefix="stampedo-cache-")
    site = os.path.join(work, "site")
    shutil.copytree(sc.binary, site)
    server = Site(site, Counting)
    browser = Browser()
    try:
        browser.before_load(CAPTURE_SCRIPT)
        browser.call("Network.enable")

        # First visit: each of the game's files once, the worker from them.
        browser.open(server.url)
        wait_playing(sc, browser, "first visit")
        first = browser.evaluate(BUILD)
        state = poll(browser, WORKER % first, WORKER_TIMEOUT, await_promise=True)
        sc.require(state is not None, "the worker is installed after the first visit with this build")
        sc.expect(json.loads(state)["controlled"], "and controls the page")
        counts = dict(Counting.counts)
        sc.expect(all(counts.get(name) == 1 for name in ("index.data", "index.wasm", "index.js")),
                  "the data, program and script were each downloaded once: %s" % counts)

        # A rebuilt site, online: the new version within two reloads.
        second = rebuild(game_dir, work, site, "second")["build"]
        reached = None
        for reload in (1, 2):
            browser.call("Page.reload")
            wait_playing(sc, browser, "reload %d" % reload)
            if browser.evaluate(BUILD) == second:
                reached = reload
                break
        sc.expect(reached is not None, "the rebuilt site plays after %s reload(s)" % reached)

        # Offline: the game from the worker, whole, at the build it keeps
        # (Chromium checks for a new worker only a minute after one was
        # installed: this test does not wait for it; the new page may have
        # handed its data over meanwhile).
        server.close()
        browser.call("Page.reload")
        wait_playing(sc, browser, "offline")
        offline = browser.evaluate(BUILD)
        kept = browser.evaluate("caches.keys().then(k => k.join())", await_promise=True)
        sc.expect(offline in (first, second) and "stampedo-" + offline in kept.split(",")
                  and browser.evaluate("!!navigator.serviceWorker.controller"),
                  "with the server gone, the game plays from the worker's build: %s (caches %s)"
                  % (offline, kept))

        # A rebuild with new data, which the server damages.
        third = rebuild(game_dir, work, site, "third", new_data=True)
        Counting.damaged = "index.data"
        server = Site(site, Counting, port=server.port)
        browser.call("Page.reload")
        panel = poll(browser, "(() => { const p = %s; return JSON.parse(p).button === 'Try again' && p; })()"
                     % PANEL, START_TIMEOUT)
        sc.expect(panel is not None and "damaged" in json.loads(panel)["text"],
                  "the new page says its data arrived damaged: %s" % panel)
        sc.expect(browser.evaluate(BUILD) == third["build"], "it is the rebuilt page")
        url = "index.data?v=" + third["files"]["index.data"]["v"]

        Counting.damaged = None
        browser.evaluate("document.getElementById('panel-button').click()")
        wait_playing(sc, browser, "Try again, mended")
        sc.expect(browser.evaluate(BUILD) == third["build"], "mended, Try again plays the rebuilt game")
        browser.call("Network.setBypassServiceWorker", bypass=True)
        copies = json.loads(browser.evaluate(COPIES % url, await_promise=True))
        browser.call("Network.setBypassServiceWorker", bypass=False)
        wanted = third["files"]["index.data"]["v"]
        sc.expect(all(value in (None, wanted) for value in copies.values()) and copies["http"] == wanted,
                  "no cache holds the damaged data, and the browser's holds the good: %s (good %s)"
                  % (copies, wanted))
        errors = [e for e in browser.events if e.get("method") == "Runtime.exceptionThrown"]
        sc.expect(not errors, "no error reached the console: %s" % errors[:3])
    finally:
        browser.close()
        server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    Scenario("cache", extra=["GAME_DIR"]).run(play)
