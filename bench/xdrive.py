"""Drives a program on the X screen named by $DISPLAY the way a player
would: pointer motion, clicks and keys through the XTEST extension, and
screenshots of the game's window. Used by the benchmark and the soak run."""
import ctypes
import ctypes.util
import os
import subprocess
import time

import numpy

WINDOW_X, WINDOW_Y = 100, 100  # with no window manager the window sits here
WIDTH, HEIGHT = 800, 600


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display " + os.environ.get("DISPLAY", "(unset)"))
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                  ctypes.c_ulong]

    def move(self, x, y):
        """Moves the pointer to window pixel (x, y), origin top-left."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(WINDOW_X + x), int(WINDOW_Y + y), 0)
        self.x11.XFlush(self.display)

    def click(self, x=WIDTH // 2, y=HEIGHT // 2):
        self.move(x, y)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)

    def grab(self):
        """The game window's pixels as an array of rows of (red, green, blue)."""
        self.x11.XSync(self.display, 0)
        image = self.x11.XGetImage(self.display, self.root, WINDOW_X, WINDOW_Y, WIDTH, HEIGHT,
                                   0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            raise RuntimeError("XGetImage failed")
        row = image.contents.bytes_per_line
        raw = ctypes.string_at(image.contents.data, row * HEIGHT)
        self.x11.XDestroyImage(image)
        pixels = numpy.frombuffer(raw, numpy.uint8).reshape(HEIGHT, row // 4, 4)[:, :WIDTH]
        return pixels[:, :, 2::-1].astype(numpy.int16)  # BGRX to RGB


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
