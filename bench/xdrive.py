"""Drives a program on the X screen named by $DISPLAY the way a player
would: pointer motion and clicks through the XTEST extension (exactly paced,
which xdotool is not), keys through xdotool, and screenshots of the game's
window read the way the end-to-end player reads them. Used by the benchmark
and the soak run."""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import player  # noqa: E402

# Where the game opens its window on a screen with no window manager, as the
# benchmarks run it.
WINDOW_X, WINDOW_Y = 100, 100
WIDTH, HEIGHT = player.WIDTH, player.HEIGHT


class Screen(player.Screen):
    """The end-to-end player's screen reading, plus XTEST pointer input."""

    def __init__(self):
        super().__init__()
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                  ctypes.c_ulong]

    def grab(self, x=WINDOW_X, y=WINDOW_Y, width=WIDTH, height=HEIGHT):
        """The game's window as the player sees it."""
        return super().grab(x, y, width, height)

    def move(self, x, y):
        """Moves the pointer to window pixel (x, y), origin top-left."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(WINDOW_X + x), int(WINDOW_Y + y), 0)
        self.x11.XFlush(self.display)

    def click(self, x=WIDTH // 2, y=HEIGHT // 2):
        self.move(x, y)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)


def find_window(name, process, timeout=60.0):
    """The id of the visible window titled exactly `name`, while `process` runs."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.02)
    raise RuntimeError("no window titled %r appeared" % name)


def press_escape(window):
    """Escape to the window; a window already gone is the caller's to notice."""
    subprocess.run(["xdotool", "key", "--window", window, "Escape"],
                   stderr=subprocess.DEVNULL)


def wait_exit(process, timeout=20.0):
    """The process's exit status; kills it and raises if it does not end."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise RuntimeError("pid %d did not end" % process.pid)
