"""The real game starting where the X display is not as it should be, and
its window resized from outside. One case per run, named by the argument:

wm-exited  openbox started and stopped again, leaving its check window's id
           on the root window: the game starts, reaches the title, prints
           nothing, and Escape ends it with status 0.
wm-stopped openbox stopped (SIGSTOP) before `--fullscreen`: the game draws
           its first frame all the same, into a window no one has shown yet
           (a preloaded library, draw_watch.c, reports the frames); let go
           (SIGCONT), openbox shows it fullscreen straight away, never at
           any other size. Needs the screen 1920x1080.
resize     no window manager: the window made 8192x8192, then 32767x32767,
           from outside is asked back to 800x600 at once, and the game,
           whose allocations fail above 200 MB (as under `prlimit --as`;
           the sanitizer reports each failure), asks for no buffer of that
           size: it plays on, having printed nothing.

The draw watch's path comes in $STAMPEDO_DRAW_WATCH_LIBRARY."""
import os
import subprocess
import tempfile
import time

import pictures
from player import MapWatch, SizeWatch, game_environment, xdotool
from scenario import SCREEN_TIMEOUT, START_TIMEOUT, Scenario, shows
from window_manager import WindowManager


def root_property(name):
    return subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout.strip()


def ends_cleanly(sc, game, what):
    game.key("Escape")
    status = game.wait_exit(20)
    sc.expect(status == 0, "%s: Escape ends the game with status 0 (%s)" % (what, status))
    said = game.error_output()
    sc.expect(said == "", "%s: the game printed nothing: %r" % (what, said[-1000:]))


def wm_exited(sc):
    with WindowManager(sc):
        pass
    check = root_property("_NET_SUPPORTING_WM_CHECK")
    sc.log("openbox has ended; the root window still says: %s" % check)
    sc.require("window id" in check, "openbox left its check window's id behind")
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    game = sc.launch()
    game.wait_window(START_TIMEOUT)
    sc.expect(game.wait_for(shows(title), START_TIMEOUT) is not None,
              "the game starts and shows the title", game.grab())
    ends_cleanly(sc, game, "after the window manager exited")


def read_lines(path):
    with open(path) as lines:
        return lines.read().split("\n")


def wm_stopped(sc):
    width, height = 1920, 1080
    frames = tempfile.NamedTemporaryFile("r", suffix=".frames")
    environment = {"LD_PRELOAD": os.environ["STAMPEDO_DRAW_WATCH_LIBRARY"],
                   "STAMPEDO_DRAW_WATCH": frames.name}
    with WindowManager(sc) as manager:
        shown = MapWatch()
        manager.pause()
        game = sc.launch(environment=environment, arguments=["--fullscreen"])
        deadline = time.monotonic() + START_TIMEOUT
        swaps = []
        while not swaps and time.monotonic() < deadline and game.running():
            swaps = [line for line in read_lines(frames.name) if line.startswith("swap")]
            time.sleep(0.1)
        sc.expect(swaps != [], "the first frame is drawn while the window manager is stopped "
                  "(frames: %s; game %s)" % (swaps, "running" if game.running() else "gone"))
        sc.expect(shown.read() == [], "and nothing is on the screen yet: %s" % shown.read())
        manager.resume()
        try:
            game.wait_window(START_TIMEOUT)
        except RuntimeError:
            # Seen once on a machine at load 20: say what the screen and the
            # window manager were doing, for the next one to find.
            sc.log("openbox %s; the windows:\n%s" % (manager.state(), subprocess.run(
                ["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout))
            raise
        deadline = time.monotonic() + SCREEN_TIMEOUT
        while time.monotonic() < deadline and game.geometry() != (0, 0, width, height):
            time.sleep(0.1)
        sc.expect(game.geometry() == (0, 0, width, height),
                  "let go, the window manager shows it fullscreen: %s" % (game.geometry(),))
        showings = shown.read()
        sc.expect(showings != [] and all((w, h) == (width, height) for _, w, h in showings),
                  "shown at the screen's size only, from its first showing: %s" % showings)
        ends_cleanly(sc, game, "fullscreen")


def resize(sc):
    environment = {"ASAN_OPTIONS": game_environment()["ASAN_OPTIONS"]
                   + ":allocator_may_return_null=1:max_allocation_size_mb=200"}
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    game = sc.launch(environment=environment)
    window = game.wait_window(START_TIMEOUT)
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title shows",
               game.grab())
    watch = SizeWatch(window)
    for side in (8192, 32767):
        xdotool("windowsize", window, side, side)
        sizes = watch.collect(lambda seen: (800, 600) in seen, SCREEN_TIMEOUT)
        sc.expect(sizes[:2] == [(side, side), (800, 600)],
                  "made %dx%d from outside, it is asked back to 800x600 at once: %s"
                  % (side, side, sizes))
        sc.expect(game.running(), "and the game plays on")
        sc.expect(game.wait_for(shows(title), SCREEN_TIMEOUT) is not None,
                  "the title shows again", game.grab())
        # The sanitizer says so when an allocation fails.
        said = game.error_output()
        sc.expect(said == "", "no buffer was asked for at %dx%d: %r" % (side, side, said[:300]))
    ends_cleanly(sc, game, "resized")


CASES = {"wm-exited": wm_exited, "wm-stopped": wm_stopped, "resize": resize}

if __name__ == "__main__":
    sc = Scenario("start", extra=["CASE"])
    sc.run(CASES[sc.arguments[0]])
