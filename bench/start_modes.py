"""Exec to first frame of the real game against the floor program (floor.cpp,
the least a GL program does) on a 1920x1080 screen under openbox, fullscreen
(`--fullscreen`; `floor fullscreen`, which asks as freeglut does) and in a
window, the programs taking turns round by round. Beside the first frame
(the swap counter's), the time to the first showing of a window on the
screen (a MapNotify of a child of the root window: the window manager's
frame, or the window itself), and whether that first showing had the
screen's size. A signal ends each run.
    start_modes.py FLOOR SWAPCOUNT_SO DATA_DIR ROUNDS GAME [GAME...]
Several GAMEs (builds of the game to compare) take turns with the floor in
every round. Run through bench/start_modes.sh, which builds a release and
starts the screen and openbox."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import bench
import xdrive
from player import MapWatch

SCREEN = (1920, 1080)


def run_once(command, title, data_dir, swapcount):
    watch = MapWatch()
    with tempfile.NamedTemporaryFile("r", suffix=".swaps") as out, \
            tempfile.TemporaryFile("w+") as log:
        env = dict(os.environ, LD_PRELOAD=swapcount, SWAPCOUNT_OUT=out.name,
                   SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        started = time.monotonic_ns()
        env["SWAPCOUNT_T0_NS"] = str(started)
        process = subprocess.Popen(command, cwd=data_dir, env=env, stdout=log, stderr=log)
        shown_ms = None
        shown_size = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if shown_ms is None and watch.read():
                shown_ms = (time.monotonic_ns() - started) / 1e6
                shown_size = tuple(watch.shown[0][1:])
            if shown_ms is not None and "first_swap_ms" in bench.read_results(out.name):
                break
            if process.poll() is not None:
                log.seek(0)
                raise RuntimeError("%s ended (status %s) before its first frame: %s"
                                   % (command, process.returncode, log.read()))
            time.sleep(0.002)
        watch.close()
        xdrive.find_window(title, process)
        # Ended by a signal: a key sent to a window under openbox can go
        # astray between one run and the next.
        process.terminate()
        xdrive.wait_exit(process)
        return bench.read_results(out.name)["first_swap_ms"], shown_ms, shown_size


def main():
    floor, swapcount, data_dir = sys.argv[1:4]
    rounds = int(sys.argv[4])
    games = sys.argv[5:]
    load = open("/proc/loadavg").read().split()[0]
    programs = [("floor", floor, ["fullscreen"], "Stampedo floor")]
    for number, game in enumerate(games, 1):
        programs.append(("game %d" % number, game, ["--fullscreen"], "Stampedo"))
        print("game %d: %s" % (number, game))
    print("load average %s at the start; the floor: %s" % (load, floor))
    print("round  mode        program  first frame ms  first shown ms  shown at")
    figures = {}
    for round_number in range(1, rounds + 1):
        for mode in ("window", "fullscreen"):
            # Each program goes first in turn, so none always runs on a
            # warmer machine.
            shift = round_number % len(programs)
            for name, program, fullscreen, title in programs[shift:] + programs[:shift]:
                command = [program] + (fullscreen if mode == "fullscreen" else [])
                frame, shown, size = bench.with_tries(
                    "round %d, %s %s" % (round_number, mode, name),
                    lambda: run_once(command, title, data_dir, swapcount))
                figures.setdefault((mode, name), []).append((frame, shown, size))
                print("%5d  %-10s  %-7s  %14.1f  %14.1f  %dx%d" % (
                    round_number, mode, name, frame, shown, size[0], size[1]), flush=True)
                time.sleep(0.3)
    print()
    print("medians over %d rounds   first frame ms  / floor's  first shown ms  fullscreen shown at"
          % rounds)
    for mode in ("window", "fullscreen"):
        floor_frame = statistics.median(f for f, _, _ in figures[(mode, "floor")])
        for name, *_ in programs:
            frame = statistics.median(f for f, _, _ in figures[(mode, name)])
            shown = statistics.median(s for _, s, _ in figures[(mode, name)])
            sizes = sorted(set(size for _, _, size in figures[("fullscreen", name)]))
            print("%-10s  %-7s  %14.1f  %9.2f  %14.1f  %s" % (
                mode, name, frame, frame / floor_frame, shown,
                ", ".join("%dx%d" % size for size in sizes) if mode == "fullscreen" else ""))


if __name__ == "__main__":
    main()
