"""The page's first visit: the bytes it downloads (counted at the server,
web/serve.py, until the service worker has settled), with the site's
compressed copies and without; then, given Lighthouse, its performance
score, layout shift and total blocking time on a phone and a desktop, the
median of a few runs each. Lighthouse is not in Debian: install it from npm
into a folder of its own (`npm install --prefix /tmp/lh lighthouse`) and
name its program. Lighthouse runs Debian's Chromium, headless, with the
flags the tests use, against the site on the loopback interface.

usage: bench/web_start.py SITE_DIR [LIGHTHOUSE_PROGRAM [rounds]]"""
import collections
import json
import os
import statistics
import subprocess
import sys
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


def lighthouse(program, url, desktop):
    flags = [f for f in FLAGS if not f.startswith(("--remote-debugging", "--window-size"))]
    # The five measures the score is made of, and no other audit: the others
    # time out on a busy machine and weigh nothing in the score.
    command = [program, url, "--output=json", "--output-path=stdout", "--quiet",
               "--only-categories=performance", "--chrome-flags=" + " ".join(flags),
               "--only-audits=first-contentful-paint,speed-index,largest-contentful-paint,"
               "total-blocking-time,cumulative-layout-shift"]
    if desktop:
        command.append("--preset=desktop")
    # On a busy machine a run now and then loses Chromium: once more then.
    for attempt in (1, 2):
        run = subprocess.run(command, capture_output=True, text=True,
                             env=dict(os.environ, CHROME_PATH=CHROMIUM))
        if run.returncode == 0 or attempt == 2:
            break
    if run.returncode != 0:
        raise RuntimeError("Lighthouse failed: %s" % run.stderr.strip().splitlines()[-1:])
    report = json.loads(run.stdout)
    audits = report["audits"]
    return (report["categories"]["performance"]["score"], audits["cumulative-layout-shift"]["numericValue"],
            audits["total-blocking-time"]["numericValue"], audits["largest-contentful-paint"]["numericValue"])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site_dir = sys.argv[1]
    print("load average at the start: %.1f\n" % os.getloadavg()[0])
    print("| First visit | compressed copies | as they are |")
    print("|---|---|---|")
    packed, plain = first_visit(site_dir, True), first_visit(site_dir, False)
    for name in sorted(set(packed) | set(plain), key=lambda n: -plain.get(n, 0)):
        print("| %s | %d | %d |" % (name, packed.get(name, 0), plain.get(name, 0)))
    print("| all | %d | %d |" % (sum(packed.values()), sum(plain.values())))
    if len(sys.argv) < 3:
        return
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    site = Site(site_dir)
    try:
        print("\n| Lighthouse (median of %d) | performance | layout shift | blocking time (ms) | LCP (ms) |"
              % rounds)
        print("|---|---|---|---|---|")
        for desktop in (False, True):
            runs = [lighthouse(sys.argv[2], site.url, desktop) for _ in range(rounds)]
            medians = [statistics.median(run[i] for run in runs) for i in range(4)]
            print("| %s | %.2f | %.3f | %.0f | %.0f |"
                  % (("desktop" if desktop else "mobile",) + tuple(medians)), flush=True)
    finally:
        site.close()


if __name__ == "__main__":
    main()
