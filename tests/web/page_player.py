"""The browser build of the game in headless Chromium, handled as a player
would through the DevTools protocol: pointer and keys as input events, the
canvas's pixels through screenshots, the game's own state through the trace
the page hands Module.trace. It answers the same calls as the desktop
scenarios' player (tests/e2e/player.py), so their scenarios play the page
unchanged; a page cannot exit, so "the game ends" means the page has
reached its end state."""
import io
import json
import time

import numpy
from PIL import Image

import game_trace
import player
from chromium import Browser, Site

WIDTH, HEIGHT = 800, 600
VIEWPORT = (840, 720)

# Stands in for faketime: the page's clock (which the game's elapsed time and
# its random seed come from) starts at a fixed date and runs at a set rate.
CLOCK_SCRIPT = """(() => {
  const realNow = Date.now.bind(Date);
  const start = realNow();
  Date.now = () => Math.floor(%(from)d + (realNow() - start) * %(rate)r);
})();"""

# What the game writes on its error stream, and what goes wrong in the page.
CAPTURE_SCRIPT = """(() => {
  window.gameStderr = [];
  window.Module = {printErr: (text) => { window.gameStderr.push(text); console.warn(text); }};
  window.addEventListener('error', (event) => {
    if (!(event.error && event.error.name === 'ExitStatus')) window.gameStderr.push(String(event.message));
  });
})();"""

# The GL emulation announces itself on the error stream at start-up.
EMULATION_NOTICE = "WARNING: using emscripten GL"

KEYS = {  # xdotool's names: (key, code, key code, text)
    "Escape": ("Escape", "Escape", 27, ""),
    "space": (" ", "Space", 32, " "),
    "Return": ("Enter", "Enter", 13, "\r"),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "F1": ("F1", "F1", 112, ""),
}


# The trace lines the page has handed over since the first `seen`, and which
# load of the page they belong to (each load starts its own trace).
TRACE_SCRIPT = """JSON.stringify([performance.timeOrigin,
  typeof Module !== 'undefined' && Array.isArray(Module.trace) ? Module.trace.slice(%d) : []])"""


class PageTrace(game_trace.Follower):
    """Follows the trace in the page's Module.trace as game_trace.Follower
    follows a file: the frames since the last look, and a reloaded page's
    from its start."""

    def __init__(self, game):
        game_trace.Follower.__init__(self, None)
        self.game = game
        self.load = None
        self.poll = 0.02

    def new_frames(self):
        load, lines = json.loads(self.game.page(TRACE_SCRIPT % self.count))
        if load != self.load:
            if self.load is not None and self.count:
                load, lines = json.loads(self.game.page(TRACE_SCRIPT % 0))
            self.load = load
            self.count = 0
        frames = [game_trace.parse(line) for line in lines]
        if frames:
            self.last = frames[-1]
            self.count += len(frames)
        return frames

    def close(self):
        pass


def faketime_clock(setting):
    """(start in ms since the epoch, rate) of a faketime setting such as
    '@2026-01-01 00:00:00 x0.1', read as UTC."""
    import calendar
    date, _, rate = setting.lstrip("@").rpartition(" x")
    start = calendar.timegm(time.strptime(date, "%Y-%m-%d %H:%M:%S"))
    return start * 1000, float(rate)


class PageGame:
    """One load of the game's page in a fresh headless Chromium. `before`
    is script run in the page before the game's own (after the clock)."""

    def __init__(self, site_dir, faketime=None, before="", device=None, trace=True):
        self.site = Site(site_dir)
        self.browser = Browser()
        self.browser.before_load(CAPTURE_SCRIPT)
        # The game's trace, for the scenarios to follow (game.trace).
        self.trace = None
        if trace:
            self.browser.before_load("window.Module.trace = [];")
            self.trace = PageTrace(self)
        if faketime:
            start, rate = faketime_clock(faketime)
            self.browser.before_load(CLOCK_SCRIPT % {"from": start, "rate": rate})
        if before:
            self.browser.before_load(before)
        # A viewport the page fits the field into at 800x600 CSS pixels, one
        # device pixel each: the desktop's window, pixel for pixel. A device
        # is (width, height, pixel ratio, mobile): a mobile one has touch.
        width, height, ratio, mobile = device or (VIEWPORT[0], VIEWPORT[1], 1, False)
        self.viewport = (width, height)
        self.ratio = ratio
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=ratio, mobile=mobile)
        if mobile:
            self.browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.loaded = time.monotonic()
        self.browser.open(self.site.url)
        self.origin = None
        self.scale = 1.0
        self.pointer = (WIDTH // 2, HEIGHT // 2)
        self.buttons = 0
        self.input_delay = 0.03
        self.stderr = None  # kept when the browser closes

    def page(self, expression):
        return self.browser.evaluate(expression)

    def running(self):
        return self.browser.process.poll() is None and not self.page(
            "typeof Module !== 'undefined' && !!Module.ended")

    def wait_window(self, timeout):
        """Waits for the game's first frame; returns the seconds since the
        page was asked for."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.page("typeof Module !== 'undefined' && Module.frames > 0"):
                self.find_canvas()
                return time.monotonic() - self.loaded
            if self.page("typeof Module !== 'undefined' && !!Module.ended"):
                break
            time.sleep(0.05)
        raise RuntimeError("the game drew no frame; its error stream: %r" % self.error_output())

    def find_canvas(self):
        """Where the page has fitted the canvas: the scenarios work in an
        800x600 field, scaled to and from the canvas's CSS pixels."""
        box = json.loads(self.page("JSON.stringify(document.getElementById('canvas')"
                                   ".getBoundingClientRect())"))
        self.origin = (box["x"], box["y"])
        self.scale = box["width"] / WIDTH

    def view_size(self):
        """The canvas as the scenarios see it: an 800x600 view."""
        return WIDTH, HEIGHT

    def grab(self):
        """The canvas as rows of (red, green, blue). A screenshot of the page
        takes the browser a quarter to half a second on a busy machine (the
        desktop's X screen a few milliseconds): the quick kind, so that the
        player still sees a running bull often enough to aim. It is taken at
        the canvas's own device pixels and brought to 800x600 here: the
        browser's own scaling of a shot skips pixels, and on a phone-sized
        canvas the fence's rails then stand a pixel off the field's picture."""
        shot = self.browser.screenshot(self.origin[0], self.origin[1], WIDTH * self.scale,
                                       HEIGHT * self.scale, quick=True)
        rgb = Image.open(io.BytesIO(shot)).convert("RGB")
        if rgb.size != (WIDTH, HEIGHT):
            rgb = rgb.resize((WIDTH, HEIGHT), Image.BOX)
        return numpy.asarray(rgb).astype(numpy.int16)

    def grab_page(self):
        """The whole page as the player sees it, as PNG bytes."""
        return self.browser.screenshot(0, 0, *self.viewport)

    wait_for = player.Game.wait_for
    look_for = player.Game.look_for

    # Input, in canvas pixels.
    def _mouse(self, kind, x, y, button="none"):
        return ("Input.dispatchMouseEvent",
                {"type": kind, "x": self.origin[0] + x * self.scale, "y": self.origin[1] + y * self.scale,
                 "button": button, "buttons": self.buttons, "clickCount": 1})

    def _send(self, commands):
        started = time.monotonic()
        self.browser.burst(commands)
        self.input_delay = time.monotonic() - started

    def move(self, x, y):
        self.pointer = (int(round(x)), int(round(y)))
        self._send([self._mouse("mouseMoved", *self.pointer)])

    def sweep(self, points):
        """Moves the pointer through canvas pixels, one move a frame: the
        browser hands the page one pointer move per frame and folds the
        rest into it, so a faster burst would lose the circle's sides."""
        commands = []
        for x, y in points:
            self.pointer = (int(round(x)), int(round(y)))
            commands.append(self._mouse("mouseMoved", *self.pointer))
        self._send(commands)

    def press(self, button=1):
        self.buttons = 1
        self._send([self._mouse("mousePressed", *self.pointer, button="left")])

    def release(self, button=1):
        self.buttons = 0
        self._send([self._mouse("mouseReleased", *self.pointer, button="left")])

    def click(self, button=1):
        self.press(button)
        self.release(button)

    def key(self, name, repeats=0):
        """Presses and releases a key; held for `repeats` repeated key-downs,
        as the browser sends them while a key is held."""
        if name in KEYS:
            key, code, number, text = KEYS[name]
        else:  # a letter
            key, code, number, text = name, "Key" + name.upper(), ord(name.upper()), name
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number}
        if text:
            down["text"] = text
        up = {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": number,
              "nativeVirtualKeyCode": number}
        held = dict(down, autoRepeat=True)
        self._send([("Input.dispatchKeyEvent", down)] + [("Input.dispatchKeyEvent", held)] * repeats
                   + [("Input.dispatchKeyEvent", up)])

    def wait_exit(self, timeout):
        """The status the game ended with, once the page shows its end, or
        None while it still runs."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            status = self.page("typeof Module !== 'undefined' && Module.ended ? EXITSTATUS : null")
            if status is not None:
                return status
            time.sleep(0.05)
        return None

    def error_output(self):
        if self.stderr is not None:
            return self.stderr
        lines = self.page("JSON.stringify(window.gameStderr || [])")
        return "".join(line + "\n" for line in json.loads(lines)
                       if not line.startswith(EMULATION_NOTICE))

    def stop(self):
        if self.stderr is None and self.browser.process.poll() is None:
            self.stderr = self.error_output()
        self.browser.close()
        self.site.close()
