"""The soak run: the real game on an X screen played round after round by a
scripted player, under faketime so the game's clock runs ten times slower
than the wall clock (which makes roping easy for a slow, screenshot-reading
player). Every round is a new process; a game over ends it with a click,
which must exit with status 0. Resident memory is sampled every second.
    soak.py GAME DATA_DIR SECONDS [TRACE_DIR]
With TRACE_DIR, each round's memory samples go to TRACE_DIR/soak-rss-N.csv.
Run through bench/soak.sh, which builds a release and starts Xvfb."""
import collections
import os
import random
import subprocess
import sys
import time

import numpy

import xdrive
import pictures  # from tests/e2e, which xdrive puts on the path

UNIT = 8                 # window pixels per world unit
BLOCK = 4                # screenshots are compared in blocks of BLOCK x BLOCK pixels
BODY_TOP_TO_CENTRE = 6.3  # world units from the top of the bull's body to its centre
FIRST_MINUTE = 60.0
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def world_to_window(x, y):
    return x * UNIT + 400, 600 - y * UNIT


def window_to_world(px, py):
    return (px - 400) / UNIT, (600 - py) / UNIT


def blocks(pixels):
    height, width, _ = pixels.shape
    return pixels.reshape(height // BLOCK, BLOCK, width // BLOCK, BLOCK, 3).mean(axis=(1, 3))


class Finder:
    """Finds the stump and the bull on a screenshot: brown things that are not
    part of either play backdrop."""

    def __init__(self, data_dir):
        self.backdrops = [blocks(pictures.screen_picture(data_dir, name).astype(float))
                          for name in ("background.png", "background2.png")]

    def things(self, pixels):
        """Bounding boxes (x0, y0, x1, y1, cells) in window pixels of the
        brown foreground patches, largest first."""
        frame = blocks(pixels)
        difference = numpy.min([numpy.abs(frame - backdrop).max(axis=2) for backdrop in self.backdrops], axis=0)
        red, green, blue = frame[:, :, 0], frame[:, :, 1], frame[:, :, 2]
        brown = (red > green + 25) & (red > blue + 45) & (red < 225)
        mask = (difference > 40) & brown
        found = []
        seen = numpy.zeros(mask.shape, bool)
        for row, column in zip(*numpy.nonzero(mask)):
            if seen[row, column]:
                continue
            queue = collections.deque([(row, column)])
            seen[row, column] = True
            cells = []
            while queue:
                r, c = queue.popleft()
                cells.append((r, c))
                for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nr, nc = r + dr, c + dc
                    if 0 <= nr < mask.shape[0] and 0 <= nc < mask.shape[1] and mask[nr, nc] and not seen[nr, nc]:
                        seen[nr, nc] = True
                        queue.append((nr, nc))
            if len(cells) < 6:
                continue
            rows = [r for r, _ in cells]
            columns = [c for _, c in cells]
            found.append((min(columns) * BLOCK, min(rows) * BLOCK, (max(columns) + 1) * BLOCK,
                          (max(rows) + 1) * BLOCK, len(cells)))
        return sorted(found, key=lambda box: -box[4])

    def stump_and_bull(self, pixels):
        """World points to circle: the stump's centre and the bull's centre,
        or None for what cannot be told apart on this frame."""
        boxes = self.things(pixels)
        stump = bull = None
        for x0, y0, x1, y1, _ in boxes:
            width, height = (x1 - x0) / UNIT, (y1 - y0) / UNIT
            if bull is None and width > 14:
                bull = window_to_world((x0 + x1) / 2, y0)
                bull = (bull[0], bull[1] - BODY_TOP_TO_CENTRE)
            elif stump is None and 3 < width < 9 and 3 < height < 10:
                stump = window_to_world((x0 + x1) / 2, (y0 + y1) / 2)
        return stump, bull


class Player:
    def __init__(self, screen, finder):
        self.screen = screen
        self.finder = finder
        self.random = random.Random(2026)
        self.levels = 0
        self.stump = None      # where this level's stump stands
        self.moved_to = None   # a new place seen once; counts when seen again

    def count_level(self, stump):
        """A new level is a stump standing somewhere else, seen on two turns
        in a row (one odd patch on one screenshot is not a level)."""
        def same(a, b):
            return b is not None and max(abs(a[0] - b[0]), abs(a[1] - b[1])) <= 2
        if self.stump is None:
            self.stump = stump
        elif same(stump, self.stump):
            self.moved_to = None
        elif same(stump, self.moved_to):
            self.levels += 1
            self.stump = stump
            self.moved_to = None
        else:
            self.moved_to = stump

    def path(self, points):
        for x, y in points:
            px, py = world_to_window(x, y)
            self.screen.move(min(max(px, 0), 799), min(max(py, 0), 599))
            time.sleep(0.010)

    def circle_stump(self, x, y):
        reach = 4.5
        self.path([(x - reach, y), (x, y + reach), (x + reach, y), (x, y - reach)])

    def circle_bull(self, x, y):
        # The rope is held 3 units ahead of the centre and 2 below it; which
        # way is ahead is not known, so the vertical sweeps go through both.
        hold = y - 2
        self.path([(x - 9, hold), (x - 3, hold + 6), (x + 3, hold + 6), (x + 9, hold),
                   (x + 3, hold - 6), (x - 3, hold - 6)])

    def wander(self, seconds):
        end = time.monotonic() + seconds
        px, py = self.random.uniform(0, 800), self.random.uniform(0, 600)
        while time.monotonic() < end:
            px = min(max(px + self.random.uniform(-25, 25), 0), 799)
            py = min(max(py + self.random.uniform(-25, 25), 0), 599)
            self.screen.move(px, py)
            time.sleep(0.010)

    def turn(self):
        stump, bull = self.finder.stump_and_bull(self.screen.grab())
        if stump is not None:
            self.count_level(stump)
            self.circle_stump(*stump)
        if bull is not None:
            # Tied to the stump just now, or already: the second circle ropes.
            stump, bull = self.finder.stump_and_bull(self.screen.grab())
            if bull is not None:
                self.circle_bull(*bull)
        self.wander(self.random.uniform(0.1, 0.6))
        # Harmless in play; after a game over it ends the round.
        self.screen.click(self.random.uniform(0, 800), self.random.uniform(0, 600))


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def play_round(screen, finder, game, data_dir, number, until):
    # faketime's own library, preloaded straight into the game (not through
    # the faketime wrapper) so that the process measured is the game itself.
    # A different start second each round gives the game a different seed.
    clock = "@2026-01-01 00:%02d:%02d x0.1" % (number // 60 % 60, number % 60)
    env = dict(os.environ, TZ="UTC", SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
               LD_PRELOAD=FAKETIME_LIBRARY, FAKETIME=clock)
    log = open(os.path.join(os.environ.get("TMPDIR", "/tmp"), "stampedo-soak-%d.log" % os.getpid()), "w+")
    process = subprocess.Popen([game], cwd=data_dir, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
    started = time.monotonic()
    xdrive.find_window("Stampedo", process)
    time.sleep(1.0)
    screen.click()
    time.sleep(0.3)
    screen.click()
    player = Player(screen, finder)
    samples = []
    next_sample = started
    ended_by = "game over"
    while process.poll() is None:
        now = time.monotonic()
        if now >= next_sample:
            try:
                samples.append((now - started, resident_kb(process.pid)))
            except (FileNotFoundError, ProcessLookupError):
                break
            next_sample += 1.0
        if now >= until:
            ended_by = "time up"
            try:
                xdrive.press_escape(xdrive.find_window("Stampedo", process, 5))
            except (RuntimeError, subprocess.CalledProcessError):
                pass
            break
        try:
            player.turn()
        except RuntimeError:
            break  # the window went away: the game ended
    status = xdrive.wait_exit(process)
    lasted = time.monotonic() - started
    log.seek(0)
    output = log.read()
    log.close()
    os.unlink(log.name)
    after_minute = [kb for seconds, kb in samples if seconds >= FIRST_MINUTE and kb]
    growth = (after_minute[-1] - after_minute[0]) if len(after_minute) >= 2 else None
    return {"samples": samples, "status": status, "lasted": lasted, "levels": player.levels, "ended_by": ended_by,
            "growth_kb": growth, "peak_kb": max((kb for _, kb in samples if kb), default=0),
            "output": output}


def main():
    game, data_dir, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    trace_dir = sys.argv[4] if len(sys.argv) > 4 else None
    screen = xdrive.Screen()
    finder = Finder(data_dir)
    until = time.monotonic() + seconds
    failures = 0
    number = 0
    print("round  lasted s  roped  ended by   status  RSS growth after 1st minute  peak RSS MB")
    while time.monotonic() < until:
        number += 1
        result = play_round(screen, finder, game, data_dir, number, until)
        growth = result["growth_kb"]
        if trace_dir is not None:
            with open(os.path.join(trace_dir, "soak-rss-%d.csv" % number), "w") as trace:
                trace.write("seconds,rss_kb\n")
                trace.writelines("%.1f,%s\n" % sample for sample in result["samples"])
        growth_text = "n/a (under a minute after it)" if growth is None else "%+d kB" % growth
        print("%5d  %8.0f  %5d  %-9s  %6d  %-28s  %.1f" % (number, result["lasted"], result["levels"],
                                                           result["ended_by"], result["status"],
                                                           growth_text, result["peak_kb"] / 1024),
              flush=True)
        if result["status"] != 0:
            failures += 1
            print(result["output"][-2000:])
        if growth is not None and growth >= 1024:
            failures += 1
            print("  resident memory grew by 1 MB or more")
    print("soak: %d rounds, %s" % (number, "no failure" if failures == 0 else "%d FAILURES" % failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
