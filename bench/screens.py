"""Frame rate of the real game in play at the window's other sizes: the
800x600 window, --scale 2 (1600x1200) and F11's fullscreen on the screen
(1920x1080, letterboxed to 1440x1080), with Mesa's software renderer. Each
round clicks into play and wobbles the pointer round the field as bench.py
does, in screen pixels scaled to where the field shows.
    screens.py GAME SWAPCOUNT_SO DATA_DIR MODE [ROUNDS]
MODE is window, scale2 or fullscreen (the last needs a window manager on the
screen). Run through bench/screens.sh, which starts the screens."""
import statistics
import subprocess
import sys
import time

import numpy
from PIL import Image

import bench
import xdrive
import player


class FieldScreen(xdrive.Screen):
    """The screen seen through the field's rectangle: the benchmark's
    800x600 pointer and shots, scaled to where the field is."""

    def __init__(self, x, y, width, height):
        super().__init__()
        self.field = (x, y, width, height)

    def move(self, x, y):
        fx, fy, width, height = self.field
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(fx + x * width / 800),
                                       int(fy + y * height / 600), 0)
        self.x11.XFlush(self.display)

    def grab(self):
        shot = player.Screen.grab(self, *self.field)
        if self.field[2:] != (800, 600):
            picture = Image.fromarray(shot.astype(numpy.uint8)).resize((800, 600), Image.BOX)
            shot = numpy.asarray(picture).astype(numpy.int16)
        return shot


MODES = {
    "window": ([], (100, 100, 800, 600)),
    "scale2": (["--scale", "2"], (100, 100, 1600, 1200)),
    "fullscreen": (["--fullscreen"], (240, 0, 1440, 1080)),
}


def main():
    game, swapcount, data_dir, mode = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    arguments, field = MODES[mode]
    screen = FieldScreen(*field)
    load = open("/proc/loadavg").read().split()[0]
    print("mode %s: game %s, field %dx%d at (%d, %d), load average %s"
          % (mode, " ".join(arguments) or "(no option)", field[2], field[3], field[0], field[1], load))
    rates = []
    for round_number in range(1, rounds + 1):
        program = " ".join([game] + arguments)
        result = bench.with_tries(
            "round %d" % round_number,
            lambda: bench.run_once(screen, program, "Stampedo", data_dir, swapcount, True,
                                   round_number))
        rates.append(result["fps"])
        print("round %d: %.1f frames/s in play, %.2f CPU ms per frame"
              % (round_number, result["fps"], result["cpu_ms"]), flush=True)
        time.sleep(0.5)
    print("median: %.1f frames/s in play" % statistics.median(rates))


if __name__ == "__main__":
    main()
