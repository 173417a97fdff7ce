"""The page on other screens and hands, in headless Chromium with device
emulation. One case per run, named by the argument:

- phone-landscape, phone-portrait: an 844x390 (or 390x844) phone at pixel
  ratio 3 with touch: the field is wholly visible and sharp (its drawing
  buffer three device pixels to the CSS pixel), the page neither scrolls nor
  zooms, and the scripted player ropes a bull with touch events alone.
- 4k: a 3840x2160 monitor at ratio 2: the field fills at least 90 % of the
  viewport's height and its drawing buffer is at least 1.8 times its
  displayed size, or the page's cap.
- low-fps: the page held to 20 frames a second of its own (slowed) time,
  each charged 0.05 s, and a 0.2 s circle round the
  stump whose samples arrive four to a frame as one pointer move carrying
  them as its coalesced events (synthetic PointerEvents: the DevTools
  protocol's moves cannot be placed in a frame of one's choosing): fed only
  the first sample of each frame (all four of them off the stump's lines)
  the chain is not tied; fed all of them it is.
- offline: after one visit the service worker has the site; with the server
  stopped, a reload in the same profile shows the title, the page is
  controlled by the worker and every file came from it; Chromium's
  installability check reports no errors."""
import json
import math
import statistics
import time

import pictures
import roping_test
from page_player import PageGame
from scenario import SCREEN_TIMEOUT, START_TIMEOUT, clock, on_screen, shows, walk_into_play
from trace_player import TracePlayer
from web_scenario import WebScenario

PHONE_LANDSCAPE = (844, 390, 3, True)
FRAMES_AFTER = 30  # frames of the page watched after a tap that must do nothing
PHONE_PORTRAIT = (390, 844, 3, True)
MONITOR_4K = (1920, 1080, 2, False)

LAYOUT = """JSON.stringify({
  box: document.getElementById('canvas').getBoundingClientRect(),
  buffer: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  viewport: [window.innerWidth, window.innerHeight],
  scroll: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop],
  zoom: window.visualViewport ? window.visualViewport.scale : 1,
  ratio: window.devicePixelRatio,
  cap: Module.bufferCap,
})"""


class TouchGame(PageGame):
    """The player's finger in place of the mouse: a click is a tap, and
    once play has begun the finger stays on the glass, so every move drags
    (a finger cannot hover: a move with it lifted only says where it will
    land)."""

    def __init__(self, *args, **kwargs):
        PageGame.__init__(self, *args, **kwargs)
        self.down = False

    def _touch(self, kind, points):
        return ("Input.dispatchTouchEvent",
                {"type": kind, "touchPoints": [
                    {"x": self.origin[0] + x * self.scale, "y": self.origin[1] + y * self.scale,
                     "id": 0, "radiusX": 4, "radiusY": 4, "force": 1} for x, y in points]})

    def move(self, x, y):
        self.pointer = (int(round(x)), int(round(y)))
        if self.down:
            self._send([self._touch("touchMove", [self.pointer])])

    def sweep(self, points):
        """The finger through canvas pixels in one burst of moves, put down
        first where it starts if it is lifted; the page takes every move
        the browser folds into a frame."""
        commands = []
        for x, y in points:
            self.pointer = (int(round(x)), int(round(y)))
            commands.append(self._touch("touchMove" if self.down else "touchStart", [self.pointer]))
            self.down = True
        self._send(commands)

    def press(self, button=1):
        self.down = True
        self._send([self._touch("touchStart", [self.pointer])])

    def release(self, button=1):
        self.down = False
        self._send([self._touch("touchEnd", [])])

    def click(self, button=1):
        self.press(button)
        self.release(button)


def launch(sc, device, touch=False, faketime=None, before=""):
    kind = TouchGame if touch else PageGame
    sc.game = kind(sc.binary, faketime, before, device=device)
    return sc.game


def check_layout(sc, game, what):
    layout = json.loads(game.page(LAYOUT))
    box, (vw, vh) = layout["box"], layout["viewport"]
    sc.log("%s: %s" % (what, layout))
    inside = box["left"] >= 0 and box["top"] >= 0 and box["right"] <= vw and box["bottom"] <= vh
    sc.expect(inside, "%s: the field is wholly visible: %.0fx%.0f at (%.0f, %.0f) in %dx%d"
              % (what, box["width"], box["height"], box["left"], box["top"], vw, vh))
    sc.expect(abs(box["width"] * 3 - box["height"] * 4) <= 4, "%s: the field is 4:3" % what)
    sc.expect(layout["scroll"] == [0, 0, 0] and layout["zoom"] == 1,
              "%s: the page has not scrolled or zoomed: %s, zoom %s" % (what, layout["scroll"], layout["zoom"]))
    ratio = layout["ratio"]
    wanted = (round(box["width"] * ratio), round(box["height"] * ratio))
    buffer = tuple(layout["buffer"])
    capped = buffer[0] * buffer[1] <= layout["cap"] and buffer[0] * buffer[1] > 0.95 * layout["cap"]
    sc.expect(buffer == wanted or capped, "%s: the drawing buffer is the displayed size x %g: %s for %s"
              % (what, ratio, buffer, wanted))
    return layout


def keep_page(sc, game, label, layout):
    width, height = layout["viewport"]
    path = "%s/%s.png" % (sc.artefacts, label)
    with open(path, "wb") as f:
        f.write(game.browser.screenshot(0, 0, width, height))
    sc.log("screenshot: " + path)


def one_finger_only(sc, game, title):
    """The first finger down is the button; a second one, put down and lifted
    meanwhile, does nothing (a press of its own would start play). The first
    touch also lets the music play. Reloads the page afterwards."""
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    first = [400, 300]
    game._send([game._touch("touchStart", [first])])
    sc.expect(game.wait_for(shows(instructions), SCREEN_TIMEOUT) is not None,
              "a finger down on the title shows the instructions", game.grab())
    game._send([game._touch("touchMove", [first])])
    game.trace.latest()  # the frames so far are read; those after the tap follow
    both = [game._touch("touchStart", [first])[1]["touchPoints"][0],
            dict(game._touch("touchStart", [(600, 200)])[1]["touchPoints"][0], id=1)]
    game._send([("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": both})])
    # The protocol lifts the finger a touch event leaves out.
    game._send([("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": both[:1]})])
    # The page's next frames take the tap, if anything does.
    frames = [game.trace.wait_for(lambda f: True, SCREEN_TIMEOUT) for _ in range(FRAMES_AFTER)]
    sc.expect(None not in frames and all(f["screen"] == "instructions" for f in frames)
              and shows(instructions)(game.grab()),
              "a second finger's tap meanwhile does not start play (%d frames after it)"
              % FRAMES_AFTER, game.grab())
    game._send([game._touch("touchEnd", [])])
    deadline = time.monotonic() + 10
    state = None
    while time.monotonic() < deadline and state != "running":
        state = game.page("Module.gameAudio && Module.gameAudio.context.state")
        time.sleep(0.1)
    sc.expect(state == "running", "the first touch lets the music play: %s" % state)
    game.browser.call("Page.reload")
    time.sleep(0.5)
    game.wait_window(START_TIMEOUT)
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the reloaded page shows the title")


def phone(sc, device, name, second_finger=False):
    # The roping scenario's clock: it aims from the page's trace.
    game = launch(sc, device, touch=True, faketime=roping_test.SLOW_CLOCK)
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    game.wait_window(START_TIMEOUT)
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title screen shows", game.grab())
    layout = check_layout(sc, game, name)
    keep_page(sc, game, name + "-title", layout)
    if second_finger:
        one_finger_only(sc, game, title)
    # The desktop's roping scenario, played on this page by touch.
    sc.launch = lambda data=None, faketime=None, before="": game
    original_keep = sc.keep

    def keep(shot, label):
        if label == "roped":
            check_layout(sc, game, name + " while roping by touch")
            keep_page(sc, game, name + "-roped", layout)
        return original_keep(shot, label)
    sc.keep = keep
    roping_test.play(sc)


def phone_landscape(sc):
    phone(sc, PHONE_LANDSCAPE, "phone-landscape", second_finger=True)


def phone_portrait(sc):
    phone(sc, PHONE_PORTRAIT, "phone-portrait")


def monitor_4k(sc):
    game = launch(sc, MONITOR_4K)
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    game.wait_window(START_TIMEOUT)
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title screen shows", game.grab())
    layout = check_layout(sc, game, "4K at ratio 2")
    box, buffer = layout["box"], layout["buffer"]
    sc.expect(box["height"] >= 0.9 * layout["viewport"][1], "the field fills %.1f %% of the viewport's height"
              % (100.0 * box["height"] / layout["viewport"][1]))
    sharpness = buffer[0] / box["width"]
    at_cap = buffer[0] * buffer[1] > 0.95 * layout["cap"]
    sc.expect(sharpness >= 1.8 or at_cap, "the drawing buffer is %.2f times the displayed size%s"
              % (sharpness, " (at the cap)" if at_cap else ""))
    keep_page(sc, game, "4k-title", layout)
    game.move(400, 300)
    game.click()
    game.click()
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    sc.expect(on_screen(game, "playing", SCREEN_TIMEOUT)
              and game.wait_for(lambda s: not shows(title)(s) and not shows(instructions)(s),
                                SCREEN_TIMEOUT) is not None, "two taps start play")
    keep_page(sc, game, "4k-field", layout)


# The page's frames held to 5 a second of real time, and a pointer move dispatched on the
# canvas before each frame from the queue window.gestureFrames: one event per
# frame carrying that frame's samples as its coalesced events (only the
# first of them when window.firstSampleOnly is set).
LOW_FPS_SCRIPT = """(() => {
  const raf = window.requestAnimationFrame.bind(window);
  let last = -1e9;
  window.gestureFrames = [];
  window.firstSampleOnly = false;
  window.fedFrames = 0;
  const sample = ([x, y]) => new PointerEvent('pointermove', {
    clientX: x, clientY: y, pointerId: 1, pointerType: 'mouse', isPrimary: true});
  window.requestAnimationFrame = (callback) => raf(function tick(time) {
    if (time - last < 199) return raf(tick);
    last = time;
    const samples = window.gestureFrames.shift();
    if (samples) {
      const fed = window.firstSampleOnly ? samples.slice(0, 1) : samples;
      const end = samples[samples.length - 1];
      document.getElementById('canvas').dispatchEvent(new PointerEvent('pointermove', {
        clientX: end[0], clientY: end[1], pointerId: 1, pointerType: 'mouse', isPrimary: true,
        bubbles: true, cancelable: true, coalescedEvents: fed.map(sample)}));
      window.fedFrames++;
    }
    callback(time);
  });
})();"""

GESTURE_RADIUS = 6.0  # world units; the stump's lines are 2 units either side of its centre
SAMPLES_PER_TURN = 16


def gesture_frames(game, player, centre, frames_per_turn):
    """Two turns round the centre, starting on a diagonal, a turn in
    frames_per_turn frames (4 or 2), in the page's client pixels: the first
    sample of every frame lies on a diagonal, off the stump's lines."""
    samples_per_frame = SAMPLES_PER_TURN // frames_per_turn
    points = []
    for i in range(2 * SAMPLES_PER_TURN):
        angle = math.radians(45 + i * 360.0 / SAMPLES_PER_TURN)
        vx, vy = player.to_view(centre[0] + GESTURE_RADIUS * math.cos(angle),
                                centre[1] + GESTURE_RADIUS * math.sin(angle))
        points.append([game.origin[0] + vx * game.scale, game.origin[1] + vy * game.scale])
    return [points[i:i + samples_per_frame] for i in range(0, len(points), samples_per_frame)]


def circle_at_low_fps(sc, game, player, first_only, frames_per_turn):
    """Feeds the circle round the stump a frame at a time; whether the
    chain is tied once the page has taken the last of it and drawn a frame
    more."""
    frames = gesture_frames(game, player, player.latest()["stump"], frames_per_turn)
    game.page("window.firstSampleOnly = %s; window.fedFrames = 0; window.gestureFrames = %s;"
              % ("true" if first_only else "false", json.dumps(frames)))
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and game.page("window.gestureFrames.length") > 0:
        time.sleep(0.05)
    player.frame()
    return player.frame()["tied"]


def low_fps(sc):
    # The page's clock at a quarter of real time and its frames held to 5 a
    # real second: the game sees 20 frames a second of its own time, each
    # charged 0.05 s, as on a page that draws only 20.
    game = launch(sc, None, faketime=clock(0.25), before=LOW_FPS_SCRIPT)
    field = pictures.Field(sc.data)
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    player = TracePlayer(game)
    player.learn_field()
    frames = [player.frame()]
    while frames[-1]["clock"] - frames[0]["clock"] < 500:
        frames.append(player.frame())
    # The frames' own lengths, as the game charged them: one callback run
    # late and the next on time make a long frame and a short one, which the
    # median reads as the two frames they are.
    rate = 1.0 / statistics.median(frame["dt"] for frame in frames[1:])
    # The cap holds it to 20 at most; a busy machine may draw fewer, which
    # only makes the circle harder to close.
    sc.expect(0 < rate <= 21, "the page runs at 20 frames a second of its time or fewer: %.1f" % rate)

    # A turn is 0.2 s: four frames at 20 a second. A machine too busy for
    # 17 frames a second charges more than 0.05 s a frame, and the turn must
    # fit the gesture's window in two frames (the first samples still fall on
    # diagonals).
    frames_per_turn = 4 if rate >= 17 else 2
    sc.log("a turn in %d frames, %d samples each" % (frames_per_turn, SAMPLES_PER_TURN // frames_per_turn))
    tied = circle_at_low_fps(sc, game, player, True, frames_per_turn)
    sc.expect(not tied, "fed only the first sample of each frame, the circle ties no chain")
    tied = circle_at_low_fps(sc, game, player, False, frames_per_turn)
    sc.expect(game.page("window.fedFrames") == 2 * frames_per_turn,
              "the circle took %d frames" % (2 * frames_per_turn))
    sc.expect(tied, "fed every sample, the same circle ties the chain")
    sc.keep(game.grab(), "low-fps-chain-tied")


RESPONSES = """JSON.stringify(performance.getEntriesByType('resource').concat(
  performance.getEntriesByType('navigation')).map(e => [e.name.split('/').pop().split('?')[0],
                                                         e.workerStart > 0]))"""


def offline(sc):
    game = launch(sc, None)
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    first = game.wait_window(START_TIMEOUT)
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title screen shows", game.grab())
    sc.log("first visit: the first frame %.1f s after the page was asked for" % first)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and not game.page("!!navigator.serviceWorker.controller"):
        time.sleep(0.2)
    sc.require(game.page("!!navigator.serviceWorker.controller"),
               "the service worker controls the page after the first visit")
    cache = game.browser.evaluate("caches.keys().then(k => JSON.stringify(k))", await_promise=True)
    sc.log("caches: %s" % cache)

    try:
        errors = game.browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
        sc.expect(errors == [], "Chromium's installability check reports no errors: %s" % errors)
    except RuntimeError as error:
        sc.log("Page.getInstallabilityErrors is unavailable here: %s" % error)

    game.site.close()
    game.loaded = time.monotonic()
    game.browser.call("Page.reload", ignoreCache=False)
    time.sleep(0.5)
    cached = game.wait_window(START_TIMEOUT)
    sc.log("visit served by the service worker: the first frame %.1f s after the reload" % cached)
    sc.expect(game.wait_for(shows(title), START_TIMEOUT) is not None,
              "with the server stopped, the reloaded page shows the title", game.grab())
    sc.expect(game.page("!!navigator.serviceWorker.controller"), "and the service worker controls it")
    responses = json.loads(game.page(RESPONSES))
    names = {name or "index.html": by_worker for name, by_worker in responses}
    wanted = ["index.html", "loader.js", "fit.js", "index.js", "index.wasm", "index.data"]
    sc.expect(all(names.get(name) for name in wanted),
              "the page and the game's files came from the service worker: %s" % names)


CASES = {"phone-landscape": phone_landscape, "phone-portrait": phone_portrait, "4k": monitor_4k,
         "low-fps": low_fps, "offline": offline}

if __name__ == "__main__":
    sc = WebScenario("devices", extra=["CASE"])
    sc.run(CASES[sc.arguments[0]])
