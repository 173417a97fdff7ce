"""Exec to first frame of the real game against the floor program (floor.cpp,
the least a GL program does) on a 1920x1080 screen under openbox, fullscreen
(`--fullscreen`; `floor fullscreen`, which asks as freeglut does) and in a
window, alternating game and floor round by round. Beside the first frame
(the swap counter's), the time to the first showing of a window on the
screen (a MapNotify of a child of the root window: the window manager's
frame, or the window itself), and whether that first showing had the
screen's size. Escape ends each run.
    start_modes.py GAME FLOOR SWAPCOUNT_SO DATA_DIR [ROUNDS]
Run through bench/start_modes.sh, which builds a release and starts the
screen and openbox; GAME may be another build of the game to compare."""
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
    with tempfile.NamedTemporaryFile("r", suffix=".swaps") as out:
        env = dict(os.environ, LD_PRELOAD=swapcount, SWAPCOUNT_OUT=out.name,
                   SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        started = time.monotonic_ns()
        env["SWAPCOUNT_T0_NS"] = str(started)
        process = subprocess.Popen(command, cwd=data_dir, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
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
                raise RuntimeError("%s ended before its first frame" % command)
            time.sleep(0.002)
        window = xdrive.find_window(title, process)
        time.sleep(0.3)
        xdrive.press_escape(window)
        status = xdrive.wait_exit(process)
        if status != 0:
            raise RuntimeError("%s ended with status %d" % (command, status))
        return bench.read_results(out.name)["first_swap_ms"], shown_ms, shown_size


def main():
    game, floor, swapcount, data_dir = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    load = open("/proc/loadavg").read().split()[0]
    print("load average %s; %s against %s" % (load, game, floor))
    print("round  mode        program  first frame ms  first shown ms  shown at")
    figures = {}
    for round_number in range(1, rounds + 1):
        for mode, game_args, floor_args in (("window", [], []),
                                            ("fullscreen", ["--fullscreen"], ["fullscreen"])):
            order = [("game", [game] + game_args, "Stampedo"),
                     ("floor", [floor] + floor_args, "Stampedo floor")]
            if round_number % 2 == 0:
                order.reverse()
            for name, command, title in order:
                frame, shown, size = run_once(command, title, data_dir, swapcount)
                figures.setdefault((mode, name), []).append((frame, shown, size))
                print("%5d  %-10s  %-7s  %14.1f  %14.1f  %dx%d" % (
                    round_number, mode, name, frame, shown, size[0], size[1]), flush=True)
                time.sleep(0.3)
    print()
    print("medians over %d rounds     game first frame  floor  ratio   game first shown  floor"
          % rounds)
    for mode in ("window", "fullscreen"):
        game_frame = statistics.median(f for f, _, _ in figures[(mode, "game")])
        floor_frame = statistics.median(f for f, _, _ in figures[(mode, "floor")])
        game_shown = statistics.median(s for _, s, _ in figures[(mode, "game")])
        floor_shown = statistics.median(s for _, s, _ in figures[(mode, "floor")])
        print("%-26s %16.1f %6.1f %6.2f %18.1f %6.1f" % (
            mode, game_frame, floor_frame, game_frame / floor_frame, game_shown, floor_shown))
    for name in ("game", "floor"):
        sizes = sorted(set(size for _, _, size in figures[("fullscreen", name)]))
        print("fullscreen %s: first shown at %s" % (
            name, ", ".join("%dx%d" % size for size in sizes)))


if __name__ == "__main__":
    main()
