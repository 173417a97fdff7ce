"""Compares the real game with the floor program (floor.cpp) on the same X
screen, alternating them round by round, and prints medians and ratios:
frame rate in play, time from exec to the first frame, peak resident memory.
    bench.py GAME FLOOR SWAPCOUNT_SO DATA_DIR [ROUNDS]
GAME and FLOOR are command lines, e.g. "floor uncleared".
Run through bench/run.sh, which builds a release and starts Xvfb."""
import math
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

import numpy

import xdrive
import pictures  # from tests/e2e, which xdrive puts on the path

PLAY_SECONDS = 3.0    # measured stretch of play; a bull rarely escapes sooner
SETTLE_SECONDS = 0.5  # after entering play, before the measured stretch
POINTER_STEP = 0.010  # seconds between pointer moves, as a quick hand gives them


def read_results(path):
    results = {"marks": []}
    with open(path) as lines:
        for line in lines:
            key, *values = line.split()
            if key == "mark":
                results["marks"].append(tuple(int(value) for value in values))
            else:
                results[key] = float(values[0])
    return results


def check_in_play(screen, data_dir):
    """Raises unless the window shows neither the title nor the instructions."""
    shown = screen.grab()
    for name in ("titlescreen.png", "instructions.png"):
        picture = pictures.screen_picture(data_dir, name)
        if numpy.abs(shown - picture).mean() < 12:
            raise RuntimeError("the game did not go into play: it still shows " + name)


def keep_moving(screen, seconds, phase):
    """Sweeps the pointer round the field in a wobbling loop for `seconds`."""
    end = time.monotonic() + seconds
    step = 0
    while time.monotonic() < end:
        angle = phase + step * 0.09
        radius = 180 + 60 * math.sin(step * 0.031)
        screen.move(400 + radius * math.cos(angle), 300 + 0.7 * radius * math.sin(angle))
        step += 1
        time.sleep(POINTER_STEP)


def with_tries(what, run, tries=3):
    """run()'s result. On a busy machine a click can land before the screen
    it is meant for, or a key go astray: such a run is made again, up to
    `tries` times, each failure said with `what` it was."""
    for _ in range(tries):
        try:
            return run()
        except RuntimeError as error:
            print("%s: %s; again" % (what, error), flush=True)
    raise RuntimeError("%s: %d tries failed" % (what, tries))


def run_once(screen, program, title, data_dir, swapcount, into_play, phase):
    with tempfile.NamedTemporaryFile("r", suffix=".swaps") as out, \
            tempfile.NamedTemporaryFile("w+", suffix=".log") as log:
        env = dict(os.environ, LD_PRELOAD=swapcount, SWAPCOUNT_OUT=out.name,
                   SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        env["SWAPCOUNT_T0_NS"] = str(time.monotonic_ns())
        process = subprocess.Popen(shlex.split(program), cwd=data_dir, env=env, stdout=log, stderr=log)
        window = xdrive.find_window(title, process)
        while "first_swap_ms" not in read_results(out.name):
            if process.poll() is not None:
                raise RuntimeError("%s ended before its first frame" % program)
            time.sleep(0.01)
        if into_play:
            screen.click()  # title to instructions
            time.sleep(0.2)
            screen.click()  # instructions to play
        keep_moving(screen, SETTLE_SECONDS, phase)
        if into_play:
            check_in_play(screen, data_dir)
        os.kill(process.pid, 10)  # SIGUSR1: mark at the next swap
        keep_moving(screen, PLAY_SECONDS, phase)
        os.kill(process.pid, 10)
        time.sleep(0.1)
        if process.poll() is None:
            xdrive.press_escape(window)
        status = xdrive.wait_exit(process)
        if status != 0:
            log.seek(0)
            raise RuntimeError("%s ended with status %d:\n%s" % (program, status, log.read()[-2000:]))
        results = read_results(out.name)
    (frames0, ns0, cpu0), (frames1, ns1, cpu1) = results["marks"][:2]
    return {"fps": (frames1 - frames0) / ((ns1 - ns0) / 1e9),
            "cpu_ms": (cpu1 - cpu0) / 1e6 / (frames1 - frames0),
            "startup_ms": results["first_swap_ms"],
            "peak_mb": results["peak_rss_kb"] / 1024}


def main():
    game, floor, swapcount, data_dir = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    screen = xdrive.Screen()
    figures = {"game": [], "floor": []}
    print("round  program  frames/s  CPU ms/frame  start-up ms  peak MB")
    for round_number in range(1, rounds + 1):
        # Alternate which goes first, so neither always runs on a warmer machine.
        order = [("game", game, "Stampedo", True), ("floor", floor, "Stampedo floor", False)]
        if round_number % 2 == 0:
            order.reverse()
        for name, program, title, into_play in order:
            result = run_once(screen, program, title, data_dir, swapcount, into_play, round_number)
            figures[name].append(result)
            print("%5d  %-7s  %8.1f  %12.2f  %11.1f  %7.1f" % (round_number, name, result["fps"], result["cpu_ms"],
                                                               result["startup_ms"], result["peak_mb"]),
                  flush=True)

    def median(name, key):
        return statistics.median(result[key] for result in figures[name])

    fps_ratio = median("game", "fps") / median("floor", "fps")
    startup_ratio = median("game", "startup_ms") / median("floor", "startup_ms")
    memory_gap = median("game", "peak_mb") - median("floor", "peak_mb")
    print()
    print("medians over %d rounds      game     floor" % rounds)
    for key, label in (("fps", "frames/s in play"), ("cpu_ms", "CPU ms per frame in play"), ("startup_ms", "exec to first frame, ms"),
                       ("peak_mb", "peak resident memory, MB")):
        print("%-26s %8.1f  %8.1f" % (label, median("game", key), median("floor", key)))
    print()
    print("frame rate   game/floor = %.2f  (goal >= 0.90) %s" % (fps_ratio, "met" if fps_ratio >= 0.9 else "MISSED"))
    print("start-up     game/floor = %.2f  (goal <= 1.50) %s" % (startup_ratio, "met" if startup_ratio <= 1.5 else "MISSED"))
    print("CPU per frame game/floor = %.2f  (for reading the frame rate on a busy machine)"
          % (median("game", "cpu_ms") / median("floor", "cpu_ms")))
    print("peak memory  game-floor = %.1f MB (goal <= 40) %s" % (memory_gap, "met" if memory_gap <= 40 else "MISSED"))


if __name__ == "__main__":
    main()
