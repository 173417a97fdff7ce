"""The real game's window: titled "Stampedo", 800x600 at (100, 100) on a
screen with no window manager, and back to 800x600 after every attempt to
resize it, with the title picture filling it again. Escape on the title
screen ends the game with status 0, and the game says nothing on stderr."""

import pictures
from player import SizeWatch, xdotool
from scenario import START_TIMEOUT, Scenario, shows

# Wider, narrower, one pixel off either way.
RESIZES = [(1024, 700), (640, 480), (801, 600), (800, 599)]


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    game = sc.launch()
    window = game.wait_window(START_TIMEOUT)
    shot = game.wait_for(shows(title), START_TIMEOUT)
    sc.require(shot is not None, "the title screen shows", game.grab())

    sc.expect(xdotool("getwindowname", window).strip() == "Stampedo", 'the window is titled "Stampedo"')
    geometry = game.geometry()
    sc.expect(geometry == (100, 100, 800, 600),
              "xwininfo: the window is 800x600 at (100, 100): %s" % (geometry,))
    reported = xdotool("getwindowgeometry", window)
    sc.expect("Position: 100,100" in reported and "Geometry: 800x600" in reported,
              "xdotool: the window is 800x600 at (100, 100): %s" % " ".join(reported.split()))

    watch = SizeWatch(window)
    for width, height in RESIZES:
        xdotool("windowsize", window, width, height)
        sizes = watch.collect(lambda seen: len(seen) >= 2 and seen[-1] == (800, 600), 10)
        sc.expect(sizes[:1] == [(width, height)] and sizes[-1] == (800, 600),
                  "resized to %dx%d, the window comes back to 800x600 (sizes seen: %s)"
                  % (width, height, sizes))
        geometry = game.geometry()
        sc.expect(geometry == (100, 100, 800, 600), "and stays at (100, 100): %s" % (geometry,))
        shot = game.wait_for(shows(title), 10)
        sc.expect(shot is not None, "and the title picture fills it again", game.grab())

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape on the title screen ends the game with status 0")
    errors = game.error_output()
    sc.expect(errors == "", "nothing is printed on stderr: %r" % errors[-500:])


if __name__ == "__main__":
    Scenario("window").run(play)
