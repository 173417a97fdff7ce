"""The real game's window beyond 800x600, on a big private X screen: F11
fullscreen under a window manager (the field letterboxed in the screen's
centre, a circle sent in screen pixels round the stump ties the chain, F11
again gives back 800x600 at its place), --fullscreen, a window manager's own
fullscreen (set with wmctrl), --scale 2 (a 1600x1200 window where a circle
round the stump ties the chain) and --scale auto on a desktop whose Xft.dpi is
192; and the scales lowered to what fits the screen's work area, the window
placed where it fits (scale-auto-fits, scale-lowered, scale-corner,
scale-work-area).

One case per run, named by the argument: fullscreen, start-fullscreen,
wm-fullscreen, scale, scale-auto and the four above. The screen's size comes
from STAMPEDO_XVFB_SCREEN (scripts/with-xvfb.sh)."""
import os
import subprocess
import tempfile
import time

import numpy
from PIL import Image

import pictures
import roping_test
from player import xdotool
from scenario import START_TIMEOUT, SCREEN_TIMEOUT, Scenario, clock, shows, walk_into_play
from trace_player import TracePlayer
from window_manager import WindowManager

BAR = numpy.array([63, 38, 22])
SLOW_CLOCK = clock(0.1)


class FieldOnScreen:
    """The game seen through where its field is on the screen: shots of that
    rectangle scaled to 800x600 for the scenarios' eyes, and the pointer sent
    in screen pixels, so the shared roping code plays it unchanged."""

    def __init__(self, game, x, y, width, height):
        self.game = game
        self.x, self.y, self.width, self.height = x, y, width, height

    def __getattr__(self, name):
        return getattr(self.game, name)

    def to_screen(self, px, py):
        return (self.x + int(round(px * self.width / pictures.WIDTH)),
                self.y + int(round(py * self.height / pictures.HEIGHT)))

    def view_size(self):
        return pictures.WIDTH, pictures.HEIGHT

    def grab(self):
        shot = self.game.screen.grab(self.x, self.y, self.width, self.height)
        picture = Image.fromarray(shot.astype(numpy.uint8))
        if (self.width, self.height) != (pictures.WIDTH, pictures.HEIGHT):
            picture = picture.resize((pictures.WIDTH, pictures.HEIGHT), Image.BOX)
        return numpy.asarray(picture).astype(numpy.int16)

    def move(self, px, py):
        self.game.send("mousemove", *self.to_screen(px, py))

    def sweep(self, points):
        args = []
        for px, py in points:
            args += ["mousemove", *self.to_screen(px, py)]
        self.game.send(*args)

    wait_for = __import__("player").Game.wait_for
    look_for = __import__("player").Game.look_for


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if "dimensions:" in line:
            width, height = line.split()[1].split("x")
            return int(width), int(height)
    raise RuntimeError("xdpyinfo gave no screen size")


def field_rect(shot):
    """(x, y, width, height) of what is not bar colour in a screenshot of the
    whole screen, or None when it is all bar."""
    other = numpy.abs(shot - BAR).max(axis=2) > 6
    columns = numpy.flatnonzero(other.any(axis=0))
    rows = numpy.flatnonzero(other.any(axis=1))
    if len(columns) == 0:
        return None
    return (int(columns[0]), int(rows[0]), int(columns[-1] - columns[0] + 1),
            int(rows[-1] - rows[0] + 1))


def letterboxed(sc, game, title, what):
    """Waits for the title picture filling the screen's centred 4:3 field
    with bars round it; returns the field's rectangle."""
    width, height = screen_size()
    expected_height = min(height, width * 3 // 4)
    expected_width = expected_height * 4 // 3
    expected = ((width - expected_width) // 2, (height - expected_height) // 2, expected_width,
                expected_height)
    view = FieldOnScreen(game, *expected)
    deadline = time.monotonic() + SCREEN_TIMEOUT
    rect = None
    while time.monotonic() < deadline:
        shot = game.screen.grab(0, 0, width, height)
        rect = field_rect(shot)
        if rect == expected and shows(title)(view.grab()):
            break
        time.sleep(0.2)
    sc.expect(rect == expected, "%s: the field is the centred %dx%d rectangle at (%d, %d) of the "
              "%dx%d screen, dark bars round it (seen: %s)"
              % (what, expected[2], expected[3], expected[0], expected[1], width, height, rect),
              shot)
    sc.expect(shows(title)(view.grab()), "%s: the title picture fills the field" % what, view.grab())
    return view, shot


def wait_geometry(game, wanted, timeout=20):
    deadline = time.monotonic() + timeout
    geometry = game.geometry()
    while time.monotonic() < deadline and not wanted(geometry):
        time.sleep(0.1)
        geometry = game.geometry()
    return geometry


def fills_screen(sc, game, what, timeout=20):
    """Waits for the window to cover the whole screen, and checks that it
    does; returns the screen's size."""
    width, height = screen_size()
    geometry = wait_geometry(game, lambda g: g == (0, 0, width, height), timeout)
    sc.expect(geometry == (0, 0, width, height), "%s: %s" % (what, geometry,))
    return width, height


def opened(sc, game, title):
    """Waits for the 800x600 window showing the title wherever the window
    manager has put it; returns its geometry."""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline and game.running():
        placed = game.geometry()
        if placed[2:] == (800, 600) and shows(title)(FieldOnScreen(game, *placed).grab()):
            time.sleep(0.5)  # the window manager may still be moving it
            if game.geometry() == placed:
                sc.log("the window opens at 800x600 at %s, showing the title" % (placed,))
                return placed
        time.sleep(0.1)
    sc.require(False, "the window opens at 800x600 and shows the title: %s" % (game.geometry(),))


def tie_chain_on(sc, view, field):
    """Walks into play and circles the stump on the screen: the chain ties,
    by the trace, and is drawn from the stump to the pointer."""
    game = sc.game
    sc.game = view  # the walk into play looks and clicks through it too
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    sc.game = game
    player = TracePlayer(view)
    player.learn_field()
    stump = player.latest()["stump"]
    sc.log("stump at world (%g, %g), screen pixel %s"
           % (stump + (view.to_screen(*player.to_view(*stump)),)))
    sc.require(player.tie(), "a circle sent in screen pixels round the stump ties the chain")
    seen, shot = roping_test.chain_to_pointer(sc, view, field, player)
    sc.expect(seen is not None and seen >= 0.8,
              "the chain is drawn from the stump to the pointer (%s of the line)" % seen, shot)


def fullscreen(sc):
    with WindowManager(sc):
        title = pictures.screen_picture(sc.data, "titlescreen.png")
        game = sc.launch(faketime=SLOW_CLOCK)
        window = game.wait_window(START_TIMEOUT)
        placed = opened(sc, game, title)

        game.key("F11")
        geometry = wait_geometry(game, lambda g: g[2:] != (800, 600))
        width, height = screen_size()
        sc.expect(geometry == (0, 0, width, height), "F11: the window fills the screen: %s" % (geometry,))
        view, shot = letterboxed(sc, game, title, "F11")
        sc.keep(shot, "fullscreen-title")
        field = pictures.Field(sc.data)
        tie_chain_on(sc, view, field)
        sc.keep(game.screen.grab(0, 0, width, height), "fullscreen-chain-tied")

        game.key("F11")
        geometry = wait_geometry(game, lambda g: g[2:] == (800, 600))
        sc.expect(geometry == placed, "F11 again: 800x600 at its place %s: %s" % (placed, geometry))
        # The game fixes its size again once it has the 800x600 reshape.
        deadline = time.monotonic() + 10
        while True:
            hints = subprocess.run(["xprop", "-id", window, "WM_NORMAL_HINTS"], capture_output=True,
                                   text=True).stdout
            if "maximum size: 800 by 600" in hints or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        sc.expect("minimum size: 800 by 600" in hints and "maximum size: 800 by 600" in hints,
                  "and its size is fixed again: %s" % " ".join(hints.split()))
        view = FieldOnScreen(game, *placed)
        sc.expect(view.wait_for(field.shows, SCREEN_TIMEOUT) is not None,
                  "the field fills the 800x600 window again", view.grab())


def start_fullscreen(sc):
    with WindowManager(sc):
        title = pictures.screen_picture(sc.data, "titlescreen.png")
        game = sc.launch(arguments=["--fullscreen"])
        game.wait_window(START_TIMEOUT)
        width, height = fills_screen(sc, game, "--fullscreen: the window fills the screen",
                                     START_TIMEOUT)
        letterboxed(sc, game, title, "--fullscreen")
        game.key("Return")  # Enter alone does nothing
        time.sleep(1)
        sc.expect(game.geometry() == (0, 0, width, height), "Enter without Alt leaves it fullscreen")
        game.key("alt+Return")
        geometry = wait_geometry(game, lambda g: g[2:] == (800, 600))
        sc.expect(geometry[2:] == (800, 600), "Alt+Enter leaves fullscreen for 800x600: %s" % (geometry,))
        view = FieldOnScreen(game, *geometry)
        sc.expect(view.wait_for(shows(title), SCREEN_TIMEOUT) is not None,
                  "the title fills the window", view.grab())


def wm_fullscreen(sc):
    with WindowManager(sc):
        title = pictures.screen_picture(sc.data, "titlescreen.png")
        game = sc.launch()
        game.wait_window(START_TIMEOUT)
        placed = opened(sc, game, title)
        subprocess.run(["wmctrl", "-r", "Stampedo", "-b", "add,fullscreen"], check=True)
        fills_screen(sc, game, "the window manager's fullscreen: the window takes the screen")
        _, shot = letterboxed(sc, game, title, "the window manager's fullscreen")
        sc.keep(shot, "wm-fullscreen")
        subprocess.run(["wmctrl", "-r", "Stampedo", "-b", "remove,fullscreen"], check=True)
        geometry = wait_geometry(game, lambda g: g == placed)
        sc.expect(geometry == placed, "and out of it, 800x600 at its place again: %s" % (geometry,))


def scaled(sc, arguments, what, place=(100, 100, 1600, 1200)):
    """The window at `place` on a screen with no window manager, the title
    filling it; returns the view of it."""
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    game = sc.launch(faketime=SLOW_CLOCK, arguments=arguments)
    game.wait_window(START_TIMEOUT)
    geometry = wait_geometry(game, lambda g: g == place, START_TIMEOUT)
    sc.expect(geometry == place, "%s: the window is %dx%d at (%d, %d): %s"
              % ((what,) + place[2:] + place[:2] + (geometry,)))
    view = FieldOnScreen(game, *place)
    sc.expect(view.wait_for(shows(title), START_TIMEOUT) is not None,
              "%s: the title picture fills it" % what, view.grab())
    return game, view


def scale(sc):
    game, view = scaled(sc, ["--scale", "2"], "--scale 2")
    xdotool("windowsize", game.window, 800, 600)
    time.sleep(1)
    sc.expect(game.geometry() == (100, 100, 1600, 1200), "resized, it comes back to 1600x1200")
    tie_chain_on(sc, view, pictures.Field(sc.data))
    sc.keep(game.screen.grab(100, 100, 1600, 1200), "scale-2-chain-tied")


def dense_desktop(sc, play):
    subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 192\n", text=True, check=True)
    try:
        return play()
    finally:
        subprocess.run(["xrdb", "-remove"], check=False)


def scale_auto(sc):
    dense_desktop(sc, lambda: scaled(sc, ["--scale", "auto"], "--scale auto at Xft.dpi 192"))


def says_nothing(sc, game):
    time.sleep(0.5)
    sc.expect(game.error_output() == "", "and says nothing: %r" % game.error_output())


def says_lowered(sc, game, wanted, used):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and "\n" not in game.error_output():
        time.sleep(0.1)
    said = game.error_output()
    sc.expect(said.count("\n") == 1 and said.startswith("stampedo: --scale %d " % wanted)
              and said.rstrip().endswith("using --scale %d" % used),
              "and says so in one line: %r" % said)


# The screen (1920x1080) has no room for 1600x1200: scale 1 at (100, 100).
def scale_auto_fits(sc):
    game, _ = dense_desktop(sc, lambda: scaled(sc, ["--scale", "auto"],
                                               "--scale auto at Xft.dpi 192 on 1920x1080",
                                               (100, 100, 800, 600)))
    says_nothing(sc, game)


def scale_lowered(sc):
    game, _ = scaled(sc, ["--scale", "2"], "--scale 2 on 1920x1080", (100, 100, 800, 600))
    says_lowered(sc, game, 2, 1)


# Room for 1600x1200 on the 1650x1250 screen, but not at (100, 100).
def scale_corner(sc):
    game, _ = scaled(sc, ["--scale", "2"], "--scale 2 on 1650x1250", (50, 50, 1600, 1200))
    says_nothing(sc, game)


# openbox keeps the top 300 pixels of the 1920x1440 screen free: its work
# area is 1920x1140, too short for 1600x1200.
def scale_work_area(sc):
    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "rc.xml")
        with open(config, "w") as rc:
            rc.write('<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc">'
                     "<margins><top>300</top><bottom>0</bottom><left>0</left><right>0</right>"
                     "</margins></openbox_config>\n")
        with WindowManager(sc, ["--config-file", config]):
            title = pictures.screen_picture(sc.data, "titlescreen.png")
            game = sc.launch(faketime=SLOW_CLOCK, arguments=["--scale", "2"])
            game.wait_window(START_TIMEOUT)
            x, y, width, height = opened(sc, game, title)
            sc.expect(y >= 300 and y + height <= 1440,
                      "--scale 2 in the work area: 800x600 inside it, at (%d, %d)" % (x, y))
            says_lowered(sc, game, 2, 1)


CASES = {"fullscreen": fullscreen, "start-fullscreen": start_fullscreen,
         "wm-fullscreen": wm_fullscreen, "scale": scale, "scale-auto": scale_auto,
         "scale-auto-fits": scale_auto_fits, "scale-lowered": scale_lowered,
         "scale-corner": scale_corner, "scale-work-area": scale_work_area}

if __name__ == "__main__":
    sc = Scenario("window-modes", extra=["CASE"])
    sc.run(CASES[sc.arguments[0]])
