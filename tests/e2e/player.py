"""Runs the real game on the X screen named by $DISPLAY and handles it as a
player would: the pointer, the buttons and the keys through xdotool, the
window's pixels through screenshots, and the game's own state through its
trace (game_trace.py). Shared by the end-to-end scenarios."""
import ctypes
import ctypes.util
import os
import subprocess
import tempfile
import time

import numpy

import game_trace

WIDTH, HEIGHT = 800, 600
TITLE = "Stampedo"


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads pixels straight off the X screen: a screenshot costs a few
    milliseconds, quick enough to follow a running bull."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display " + os.environ.get("DISPLAY", "(unset)"))
        self.root = self.x11.XDefaultRootWindow(self.display)

    def grab(self, x, y, width=WIDTH, height=HEIGHT):
        """Rows of (red, green, blue) as int16, origin top-left."""
        self.x11.XSync(self.display, 0)
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height,
                                   0xFFFFFFFF, 2)  # all planes, ZPixmap
        if not image:
            raise RuntimeError("XGetImage failed")
        stride = image.contents.bytes_per_line
        raw = ctypes.string_at(image.contents.data, stride * height)
        self.x11.XDestroyImage(image)
        pixels = numpy.frombuffer(raw, numpy.uint8).reshape(height, stride // 4, 4)[:, :width]
        return pixels[:, :, 2::-1].astype(numpy.int16)  # BGRX to RGB


class _XConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("above", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xconfigure", _XConfigureEvent), ("pad", ctypes.c_long * 24)]


def _xlib(event_type):
    """Xlib through ctypes, with the calls the watches make; its events
    read as event_type. A library object of the watch's own, since the
    calls' types are set on it."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(event_type)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return x11


class SizeWatch:
    """Every size the X server gives a window, in order, as (width, height):
    shows that a resize did happen before the game undid it."""

    CONFIGURE_NOTIFY = 22
    STRUCTURE_NOTIFY_MASK = 1 << 17

    def __init__(self, window):
        self.x11 = _xlib(_XEvent)
        self.display = self.x11.XOpenDisplay(None)
        self.x11.XSelectInput(self.display, int(window), self.STRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.sizes = []

    def collect(self, until, timeout, linger=0.3):
        """Sizes seen from now on, until until(sizes) holds (and `linger`
        seconds more, for any late change) or the time is up."""
        self.sizes = []
        deadline = time.monotonic() + timeout
        settled = None
        event = _XEvent()
        while time.monotonic() < deadline:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                if event.type == self.CONFIGURE_NOTIFY:
                    self.sizes.append((event.xconfigure.width, event.xconfigure.height))
            if settled is None and until(self.sizes):
                settled = time.monotonic()
            if settled is not None and time.monotonic() - settled >= linger:
                break
            time.sleep(0.02)
        return self.sizes


class _XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("override_redirect", ctypes.c_int)]


class _XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _XAnyWindowEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xcreatewindow", _XCreateWindowEvent),
                ("xconfigure", _XConfigureEvent), ("xmap", _XMapEvent),
                ("pad", ctypes.c_long * 24)]


class MapWatch:
    """Every window shown on the screen from now on, as (window, width,
    height) at the moment the X server maps it: the windows that are the
    root's children (a client's own, or the frame a window manager puts
    round it). Watched from before the game starts, so no showing is missed."""

    CREATE_NOTIFY = 16
    MAP_NOTIFY = 19
    CONFIGURE_NOTIFY = 22
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self):
        self.x11 = _xlib(_XAnyWindowEvent)
        self.display = self.x11.XOpenDisplay(None)
        root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, root, self.SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.sizes = {}
        self.shown = []

    def read(self):
        """The showings so far."""
        event = _XAnyWindowEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.CREATE_NOTIFY:
                e = event.xcreatewindow
                self.sizes[e.window] = (e.width, e.height)
            elif event.type == self.CONFIGURE_NOTIFY:
                e = event.xconfigure
                self.sizes[e.window] = (e.width, e.height)
            elif event.type == self.MAP_NOTIFY:
                e = event.xmap
                self.shown.append((e.window,) + self.sizes.get(e.window, (0, 0)))
        return self.shown

    def close(self):
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay(self.display)


def xdotool(*args):
    # xdotool warns on stderr about the focus under a bare X server; only its
    # status and output matter here.
    done = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("xdotool %s failed: %s" % (" ".join(map(str, args)), done.stderr))
    return done.stdout


def game_environment():
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    env["LIBGL_ALWAYS_SOFTWARE"] = "1"
    # libfaketime comes before the sanitizer runtime when it is preloaded;
    # Mesa and GLUT keep memory to the end, which is no leak of the game's.
    options = [o for o in env.get("ASAN_OPTIONS", "").split(":") if o]
    names = {o.split("=")[0] for o in options}
    for option in ("detect_leaks=0", "verify_asan_link_order=0"):
        if option.split("=")[0] not in names:
            options.append(option)
    env["ASAN_OPTIONS"] = ":".join(options)
    return env


class Game:
    """One run of the game binary, started in `data_dir` (it reads ./images,
    ./fonts and ./audio). `faketime` is a faketime setting such as
    '@2026-01-01 00:00:00 x0.1': the game's clock then runs at that rate
    from a fixed date, which also fixes the random seed. `environment` adds
    to or overrides the game's environment (the audio driver, say);
    `wrapper` is a command that runs the game (strace, say); `arguments`
    go on the game's command line. The game keeps its settings and best
    scores under `home`, a new folder per run unless the environment names
    the XDG folders. With `trace` it writes its trace there too, which
    `trace` (a game_trace.Follower) follows."""

    def __init__(self, binary, data_dir, faketime=None, environment=None, wrapper=(),
                 arguments=(), trace=False):
        # Held open from before the game starts: an X server whose last
        # client leaves resets itself, and the game's own connection must
        # not meet a screen in the middle of a reset.
        self.screen = Screen()
        env = game_environment()
        # A home of its own: the settings and best scores the game keeps
        # start out empty, and the player's own are never touched.
        self.home = tempfile.mkdtemp(prefix="stampedo-home-")
        env["XDG_CONFIG_HOME"] = os.path.join(self.home, "config")
        env["XDG_DATA_HOME"] = os.path.join(self.home, "data")
        env.update(environment or {})
        self.trace = None
        if trace:
            path = os.path.join(self.home, "trace")
            arguments = ["--trace", path] + list(arguments)
            self.trace = game_trace.Follower(path)
        command = list(wrapper) + [binary] + list(arguments)
        if faketime:
            env["TZ"] = "UTC"
            command = ["faketime", "-f", faketime] + command
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, cwd=data_dir, env=env,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = None
        self.place = None  # the window's top left corner on the screen
        # Seconds an xdotool command took to run last time: about how long
        # its pointer events take to reach the game.
        self.input_delay = 0.03

    def running(self):
        return self.process.poll() is None

    def wait_window(self, timeout):
        """The id of the game's visible window, once it exists."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.running():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE],
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.window = found[0]
                self.place = self.settled_place(deadline)
                return self.window
            time.sleep(0.05)
        raise RuntimeError("no window titled %r appeared (game %s); its stderr: %r" % (
            TITLE, "running" if self.running() else "exited with %s" % self.process.returncode,
            self.error_output()[-2000:]))

    def geometry(self):
        """(x, y, width, height) of the window on the screen, from xwininfo."""
        info = subprocess.run(["xwininfo", "-id", self.window], capture_output=True,
                              text=True, check=True).stdout
        fields = {}
        for line in info.splitlines():
            if ":" in line:
                name, _, value = line.strip().partition(":")
                fields[name.strip()] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def settled_place(self, deadline):
        """Where the window is, once the game has placed it: it is made
        off the screen's corner and moved into place after."""
        place = self.geometry()[:2]
        while time.monotonic() < deadline and self.running():
            time.sleep(0.05)
            now = self.geometry()[:2]
            if now == place and min(now) >= 0:
                return now
            place = now
        return place

    def view_size(self):
        return self.geometry()[2:]

    def grab(self):
        return self.screen.grab(*self.place)

    def wait_for(self, condition, timeout, every=0.1):
        """Screenshots until condition(shot) holds; returns that shot, or None
        when the time is up or the game has gone."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.running():
            shot = self.grab()
            if condition(shot):
                return shot
            time.sleep(every)
        return None

    def look_for(self, find, timeout, every=0.1):
        """Screenshots until find(shot) gives something; returns (shot,
        what was found), with None for it when the time is up."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.running():
            shot = self.grab()
            found = find(shot)
            if found is not None:
                return shot, found
            time.sleep(every)
        return self.grab(), None

    # Input, in window pixels from the window's place.
    def send(self, *args):
        started = time.monotonic()
        xdotool(*args)
        self.input_delay = time.monotonic() - started

    def move(self, x, y):
        self.send("mousemove", self.place[0] + int(round(x)), self.place[1] + int(round(y)))

    def sweep(self, points):
        """Moves the pointer through window pixels in one burst: one motion
        event each, delivered together (the game may see them in one frame)."""
        args = []
        for x, y in points:
            args += ["mousemove", self.place[0] + int(round(x)), self.place[1] + int(round(y))]
        self.send(*args)

    def click(self, button=1):
        self.send("click", button)

    def press(self, button=1):
        self.send("mousedown", button)

    def release(self, button=1):
        self.send("mouseup", button)

    def key(self, name):
        # The game may end on the key press, before xdotool sends the
        # release to its window; what the key did shows in the exit status.
        subprocess.run(["xdotool", "key", "--window", self.window, name], capture_output=True)

    def wait_exit(self, timeout):
        """The exit status, or None if the game is still running."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def error_output(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        if self.trace is not None:
            self.trace.close()
