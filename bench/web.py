"""The browser build in headless Chromium: download size, time from asking
for the page to the title screen's first frame, and frames per second in
play while the pointer wobbles round the field, with the field at 800x600
and on a 4K monitor (its drawing buffer at the page's cap); then the time to
the title on a first visit and on a reload served by the service worker.
Round by round, a fresh browser and profile each time.

usage: bench/web.py SITE_DIR DATA_DIR [rounds] [caps]
With "caps", only the frame rate on the 4K monitor at each of several caps
of the drawing buffer, which is how the page's cap was chosen."""
import gzip
import math
import os
import statistics
import sys
import time

sys.path[:0] = [os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"),
                os.path.join(os.path.dirname(__file__), "..", "tests", "web")]

import pictures  # noqa: E402
from page_player import PageGame  # noqa: E402
from scenario import shows  # noqa: E402

# The first animation frame the page runs after the game's start-up asked
# for one is the title's first frame.
FIRST_FRAME = """(() => {
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => ask((now) => {
    if (window.benchFirstFrame === undefined) window.benchFirstFrame = performance.now();
    callback(now);
  });
})();"""


def sizes(site):
    print("| File | Bytes | gzip -9 |")
    print("|---|---|---|")
    total = zipped = 0
    for name in ("index.wasm", "index.js", "index.data", "index.html"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total, zipped = total + len(data), zipped + packed
        print("| %s | %d | %d |" % (name, len(data), packed))
    print("| all | %d | %d |" % (total, zipped))


def title_frame(game, data):
    """Waits for the title screen; returns the page's time to its first frame."""
    game.wait_window(120)
    title = pictures.screen_picture(data, "titlescreen.png")
    if game.wait_for(shows(title), 60) is None:
        raise RuntimeError("no title screen")
    return game.page("window.benchFirstFrame")


def round_(site, data, device=None, cap=None):
    before = FIRST_FRAME + ("\nwindow.Module.bufferCap = %d;" % cap if cap else "")
    game = PageGame(site, before=before, device=device)
    try:
        first = title_frame(game, data)
        title = pictures.screen_picture(data, "titlescreen.png")
        game.move(400, 300)
        game.click()
        time.sleep(0.5)
        game.click()
        # Neither title nor instructions: in play (the field's own check is
        # made for 800x600 and does not hold at every size).
        instructions = pictures.screen_picture(data, "instructions.png")
        if game.wait_for(lambda s: not shows(title)(s) and not shows(instructions)(s), 30) is None:
            raise RuntimeError("not in play")
        points = [(400 + 200 * math.cos(a / 10), 300 + 150 * math.sin(a / 7)) for a in range(400)]
        game.sweep(points[:25])
        frames, started = game.page("Module.frames"), time.monotonic()
        game.sweep(points[25:175])
        rate = (game.page("Module.frames") - frames) / (time.monotonic() - started)
        game.key("Escape")
        return first, rate
    finally:
        game.stop()


def cached_round(site, data):
    """The title's first frame on a first visit and on a reload served by
    the service worker (the server still up, the worker answering first)."""
    game = PageGame(site, before=FIRST_FRAME)
    try:
        first = title_frame(game, data)
        deadline = time.monotonic() + 60
        while not game.page("!!navigator.serviceWorker.controller"):
            if time.monotonic() > deadline:
                raise RuntimeError("no service worker")
            time.sleep(0.1)
        game.browser.call("Page.reload")
        time.sleep(0.5)
        return first, title_frame(game, data)
    finally:
        game.stop()


# A 3840x2160 monitor at pixel ratio 2: the page's drawing buffer at its cap.
MONITOR_4K = (1920, 1080, 2, False)


# Drawing-buffer caps tried on the 4K monitor (4:3 sizes), the last one
# above what it asks for (2760 x 2070).
CAPS = [(1024, 768), (1600, 1200), (2048, 1536), (2560, 1920), (3200, 2400)]


def cap_sweep(site, data, rounds):
    """Frames per second in play on the 4K monitor with each cap."""
    for width, height in CAPS:
        rates = [round_(site, data, MONITOR_4K, width * height)[1] for _ in range(rounds)]
        print("4K, buffer capped at %dx%d: %.1f frames/s in play (median of %d)"
              % (width, height, statistics.median(rates), rounds), flush=True)


def main():
    site, data = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    if len(sys.argv) > 4 and sys.argv[4] == "caps":
        cap_sweep(site, data, rounds)
        return
    sizes(site)
    print("\nload average at the start: %.1f" % os.getloadavg()[0])
    results = []
    for i in range(rounds):
        first, rate = round_(site, data)
        results.append((first, rate))
        print("round %d: title's first frame at %.0f ms, %.1f frames/s in play" % (i + 1, first, rate))
    print("median: title's first frame at %.0f ms, %.1f frames/s in play"
          % (statistics.median(r[0] for r in results), statistics.median(r[1] for r in results)))

    rates = []
    for i in range(rounds):
        _, rate = round_(site, data, MONITOR_4K)
        rates.append(rate)
        print("4K at ratio 2 (buffer at the cap), round %d: %.1f frames/s in play" % (i + 1, rate))
    print("median at the 4K cap: %.1f frames/s in play" % statistics.median(rates))

    visits = []
    for i in range(rounds):
        first, cached = cached_round(site, data)
        visits.append((first, cached))
        print("round %d: title's first frame at %.0f ms on the first visit, %.0f ms from the service "
              "worker's cache" % (i + 1, first, cached))
    print("median: %.0f ms first visit, %.0f ms from the cache"
          % (statistics.median(v[0] for v in visits), statistics.median(v[1] for v in visits)))


if __name__ == "__main__":
    main()
