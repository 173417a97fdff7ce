"""The page's first visit: the bytes it downloads (counted at the server,
web/serve.py, until the service worker has settled), with the site's
compressed copies and without; the time to the game's first frame and the
time its main() takes (its whole start-up, one task); then, given
Lighthouse, its performance score, layout shift and total blocking time on
a phone and a desktop. Medians of a few rounds. Lighthouse is not in Debian: install it from npm
into a folder of its own (`npm install --prefix /tmp/lh lighthouse`) and
name its program. Lighthouse runs Debian's Chromium, headless, with the
flags the tests use, against the site on the loopback interface. Given
two sites (before and after a change), they take turns.

usage: bench/web_start.py SITE_DIR... [--lighthouse PROGRAM] [--rounds N]"""
import argparse
import collections
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path[:0] = [os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"),
                os.path.join(os.path.dirname(__file__), "..", "tests", "web"),
                os.path.join(os.path.dirname(__file__), "..", "web")]

from chromium import CHROMIUM, FLAGS, Browser, QuietSite, Site  # noqa: E402

SETTLE_SECONDS = 30  # for the worker, if the page has one


class Counting(QuietSite):
    sent = collections.Counter()
    compressed = True

    def accepted(self):
        return QuietSite.accepted(self) if self.compressed else set()

    def payload(self, name):
        found = QuietSite.payload(self, name)
        if found is not None:
            self.sent[name] += len(found[0])
        return found


def first_visit(site_dir, compressed):
    Counting.sent = collections.Counter()
    Counting.compressed = compressed
    site = Site(site_dir, Counting)
    browser = Browser()
    try:
        browser.open(site.url)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            try:
                if browser.evaluate("window.Module && Module.frames > 0"):
                    break
            except RuntimeError:
                pass
            time.sleep(0.1)
        # Until the worker has its files, or for a while if it never says.
        settled = ("navigator.serviceWorker.getRegistration().then(r => !!(r && r.active"
                   " && !r.installing && !r.waiting))")
        deadline = time.monotonic() + SETTLE_SECONDS
        while time.monotonic() < deadline and not browser.evaluate(settled, await_promise=True):
            time.sleep(0.2)
        time.sleep(1)
        return dict(Counting.sent)
    finally:
        browser.close()
        site.close()


# The game's start in the page's own clock: main() from the runtime's
# readiness to its return, and the first frame the game draws.
START_CLOCK = """window.Module = {onRuntimeInitialized: () => { window.mainFrom = performance.now(); },
                 postRun: [() => { window.mainTo = performance.now(); }]};
(function watch() {
  requestAnimationFrame(() => {
    if (window.Module && Module.frames > 0) window.firstFrameAt = performance.now(); else watch();
  });
})();"""


def start_times(site_dir):
    """(ms to the first frame, ms in the game's main()) on a first visit."""
    site = Site(site_dir)
    browser = Browser()
    try:
        browser.before_load(START_CLOCK)
        browser.open(site.url)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            try:
                if browser.evaluate("window.firstFrameAt"):
                    break
            except RuntimeError:
                pass
            time.sleep(0.05)
        return browser.evaluate("[window.firstFrameAt, window.mainTo - window.mainFrom]")
    finally:
        browser.close()
        site.close()


def lighthouse(program, url, desktop):
    flags = [f for f in FLAGS if not f.startswith(("--remote-debugging", "--window-size"))]
    with tempfile.NamedTemporaryFile(suffix=".json") as report_file:
        command = [program, url, "--output=json", "--output-path=" + report_file.name, "--quiet",
                   "--only-categories=performance", "--chrome-flags=" + " ".join(flags)]
        if desktop:
            command.append("--preset=desktop")
        # On a busy machine a run may lose Chromium, or time out on an audit
        # that weighs nothing in the score (its report says so): once more, or
        # the metrics all the same.
        for attempt in (1, 2):
            run = subprocess.run(command, capture_output=True, text=True,
                                 env=dict(os.environ, CHROME_PATH=CHROMIUM))
            try:
                with open(report_file.name) as f:
                    report = json.load(f)
                audits = report["audits"]
                return (report["categories"]["performance"]["score"],
                        audits["cumulative-layout-shift"]["numericValue"],
                        audits["total-blocking-time"]["numericValue"],
                        audits["largest-contentful-paint"]["numericValue"])
            except (OSError, ValueError, KeyError, TypeError):
                if attempt == 2:
                    raise RuntimeError("Lighthouse failed: %s" % run.stderr.strip().splitlines()[-1:])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sites", nargs="+", metavar="SITE_DIR")
    parser.add_argument("--lighthouse", metavar="PROGRAM")
    parser.add_argument("--rounds", type=int, default=3)
    options = parser.parse_args()
    print("load average at the start: %.1f\n" % os.getloadavg()[0])
    for site_dir in options.sites:
        print("%s, first visit's bytes:\n" % site_dir)
        print("| File | compressed copies | as they are |")
        print("|---|---|---|")
        packed, plain = first_visit(site_dir, True), first_visit(site_dir, False)
        for name in sorted(set(packed) | set(plain), key=lambda n: -plain.get(n, 0)):
            print("| %s | %d | %d |" % (name, packed.get(name, 0), plain.get(name, 0)))
        print("| all | %d | %d |\n" % (sum(packed.values()), sum(plain.values())), flush=True)
    # The sites take turns, round by round, so that a change in the
    # machine's load falls on them alike.
    starts = collections.defaultdict(list)
    for _ in range(options.rounds):
        for site_dir in options.sites:
            starts[site_dir].append(start_times(site_dir))
    print("| Start, median of %d | to the first frame (ms) | the game's main() (ms) |" % options.rounds)
    print("|---|---|---|")
    for site_dir in options.sites:
        print("| %s | %.0f | %.0f |" % (site_dir, statistics.median(t[0] for t in starts[site_dir]),
                                       statistics.median(t[1] for t in starts[site_dir])))
    print(flush=True)
    if not options.lighthouse:
        return
    servers = [Site(site_dir) for site_dir in options.sites]
    try:
        runs = collections.defaultdict(list)
        for _ in range(options.rounds):
            for desktop in (False, True):
                for site_dir, server in zip(options.sites, servers):
                    runs[site_dir, desktop].append(lighthouse(options.lighthouse, server.url, desktop))
        print("| Lighthouse, median of %d | site | performance | layout shift | blocking time (ms) "
              "| LCP (ms) |" % options.rounds)
        print("|---|---|---|---|---|---|")
        for desktop in (False, True):
            for site_dir in options.sites:
                medians = [statistics.median(run[i] for run in runs[site_dir, desktop]) for i in range(4)]
                print("| %s | %s | %.2f | %.3f | %.0f | %.0f |"
                      % (("desktop" if desktop else "mobile", site_dir) + tuple(medians)))
        print("\nload average at the end: %.1f" % os.getloadavg()[0])
    finally:
        for server in servers:
            server.close()


if __name__ == "__main__":
    main()
