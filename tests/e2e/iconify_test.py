"""The game under a real window manager (Debian's openbox): iconified in the
middle of play, it pauses by itself; brought back, it shows "paused" over
the frozen field and stays paused until the player presses P."""
import os
import subprocess
import time

import numpy

import lettering
import pictures
from player import xdotool
from scenario import SCREEN_TIMEOUT, START_TIMEOUT, Scenario, clock
from window_manager import WindowManager

CLOCK = clock(1)


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    field = pictures.Field(sc.data)
    with WindowManager(sc):
        game = sc.launch(faketime=CLOCK)
        window = game.wait_window(START_TIMEOUT)

        def grab():
            # Where openbox has the window now; nothing while it is away
            # (an iconified window has no place on the screen).
            x, y, _, _ = game.geometry()
            if not (0 <= x <= 1024 - 800 and 0 <= y <= 768 - 600):
                return numpy.zeros((600, 800, 3), numpy.int16)
            return game.screen.grab(x, y)

        def wait_for(check, timeout=SCREEN_TIMEOUT):
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline and game.running():
                shot = grab()
                if check(shot):
                    return shot
                time.sleep(0.1)
            return None

        def click():
            xdotool("mousemove", "--window", window, 400, 300)
            xdotool("click", 1)

        sc.require(wait_for(lambda s: pictures.mean_difference(s, title) < 12, START_TIMEOUT)
                   is not None, "the title screen shows under openbox", grab())
        click()
        sc.require(wait_for(lambda s: pictures.mean_difference(s, instructions) < 12)
                   is not None, "a click shows the instructions", grab())
        click()
        sc.require(wait_for(field.shows) is not None, "a second click starts play", grab())
        time.sleep(0.5)

        xdotool("windowminimize", "--sync", window)
        sc.log("iconified")
        time.sleep(1.0)
        subprocess.run(["wmctrl", "-i", "-a", window], check=True)
        xdotool("search", "--sync", "--onlyvisible", "--name", "^Stampedo$")
        shot = wait_for(lettering.shown(lettering.PAUSED))
        sc.require(shot is not None, "brought back, the game shows it paused", grab())
        # The first frames after the window comes back may still be on
        # their way to the screen.
        time.sleep(0.5)
        shot = grab()
        sc.keep(shot, "paused-after-iconify")
        time.sleep(1.5)
        later = grab()
        sc.expect(pictures.mean_difference(shot, later) == 0
                  and lettering.shown(lettering.PAUSED)(later),
                  "it stays paused, nothing moving, until the player says", later)
        game.key("p")
        sc.expect(wait_for(lambda s: lettering.amount(s, lettering.PAUSED[1]) == 0
                           and pictures.mean_difference(s, later) > 0) is not None,
                  "P goes on", grab())
        game.key("Escape")
        sc.expect(game.wait_exit(20) == 0, "Escape ends the game")


if __name__ == "__main__":
    Scenario("iconify").run(play)
