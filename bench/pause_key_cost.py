"""What watching for the Pause key costs the game in play: two builds of the
game, alternating round by round on one X screen, each clicked into play and
its pointer wobbled round the field as bench.py does, frames per second and
CPU time per frame from the swap counter. The figure matters on a busy
machine, where a round trip to the X server waits its turn: the load average
is printed with each round.
    pause_key_cost.py BEFORE AFTER SWAPCOUNT_SO DATA_DIR [ROUNDS]
BEFORE and AFTER are game binaries (say, a release build of the commit
before the key came as an event, and one of this one). Run under
scripts/with-xvfb.sh with LIBGL_ALWAYS_SOFTWARE=1."""
import statistics
import sys
import time

import bench
import xdrive


def main():
    before, after, swapcount, data_dir = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 5
    screen = xdrive.Screen()
    figures = {"before": [], "after": []}
    print("round  build   load   frames/s  CPU ms/frame")
    for round_number in range(1, rounds + 1):
        order = [("before", before), ("after", after)]
        if round_number % 2 == 0:
            order.reverse()
        for name, game in order:
            result = bench.with_tries(
                "round %d, %s" % (round_number, name),
                lambda: bench.run_once(screen, game, "Stampedo", data_dir, swapcount, True,
                                       round_number))
            load = float(open("/proc/loadavg").read().split()[0])
            figures[name].append(result)
            print("%5d  %-6s  %5.1f  %8.1f  %12.2f" % (round_number, name, load, result["fps"],
                                                       result["cpu_ms"]), flush=True)
            time.sleep(0.5)

    def median(name, key):
        return statistics.median(result[key] for result in figures[name])

    print()
    print("medians over %d rounds   before    after   after/before" % rounds)
    for key, label in (("fps", "frames/s in play"), ("cpu_ms", "CPU ms per frame")):
        print("%-22s %8.1f %8.1f %8.2f" % (label, median("before", key), median("after", key),
                                            median("after", key) / median("before", key)))


if __name__ == "__main__":
    main()
