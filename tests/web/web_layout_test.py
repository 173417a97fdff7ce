"""The page's box holds still from its first paint, the fullscreen button
covers no pixel of the field, and a phone held upright is told once to
turn. At a phone held upright (390 x 844 at pixel ratio 3, by touch) and a
window about as tall as the field with its frame (840 x 657): the box's
place with scripts off (the style's alone) is where it stays once the game
draws, and the page records no layout shift on the way; then the running
page is resized to a 1920 x 1080 monitor. At each size the button is shown
and clear of the canvas. The upright phone shows the turn hint below the
field; turned, and turned back, it shows it no more."""
import json
import time

from chromium import Browser, Site
from page_player import CAPTURE_SCRIPT
from scenario import START_TIMEOUT, Scenario

PHONE_UPRIGHT = (390, 844, 3, True)
SHORT_WINDOW = (840, 657, 1, False)
MONITOR = (1920, 1080, 1, False)

# Counted from the start of the document: every layout shift the page has.
SHIFTS = """(() => {
  window.layoutShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.layoutShifts.push({value: entry.value, nodes: entry.sources.map(
          (s) => s.node ? (s.node.id || s.node.nodeName) : '?')});
    }
  }).observe({type: 'layout-shift', buffered: true});
})();"""

LAYOUT = """(() => {
  const rect = (id) => {
    const element = document.getElementById(id);
    const box = element.getBoundingClientRect();
    return {left: box.left, top: box.top, right: box.right, bottom: box.bottom,
            shown: getComputedStyle(element).display !== 'none' && box.width > 0};
  };
  return JSON.stringify({canvas: rect('canvas'), button: rect('fullscreen-button'), turn: rect('turn'),
                         frames: (window.Module && Module.frames) || 0, shifts: window.layoutShifts});
})()"""


# Two frames after the page has the viewport's width: it has been laid out
# and fitted at that size.
SETTLED = """new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(
    () => done(window.innerWidth === %d))))"""


def size(browser, device, running=False):
    width, height, ratio, mobile = device
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=ratio, mobile=mobile)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5 if mobile else 1)
    deadline = time.monotonic() + 10
    while running and not browser.evaluate(SETTLED % width, await_promise=True):
        if time.monotonic() > deadline:
            raise RuntimeError("the page did not take the size %dx%d" % (width, height))


def styled_box(browser, url):
    """The canvas's place from the style alone: the page loaded with
    scripts off."""
    browser.call("Emulation.setScriptExecutionDisabled", value=True)
    browser.open(url)
    deadline = time.monotonic() + 20
    quad = None
    while quad is None and time.monotonic() < deadline:
        try:
            root = browser.call("DOM.getDocument")["root"]["nodeId"]
            node = browser.call("DOM.querySelector", nodeId=root, selector="#canvas")["nodeId"]
            if node:
                quad = browser.call("DOM.getBoxModel", nodeId=node)["model"]["border"]
        except RuntimeError:
            time.sleep(0.1)
    browser.call("Emulation.setScriptExecutionDisabled", value=False)
    return {"left": quad[0], "top": quad[1], "right": quad[4], "bottom": quad[5]}


def layout(browser):
    return json.loads(browser.evaluate(LAYOUT))


def clear_of(button, canvas):
    return (button["right"] <= canvas["left"] or button["left"] >= canvas["right"]
            or button["bottom"] <= canvas["top"] or button["top"] >= canvas["bottom"])


def check_button(sc, what, page):
    button, canvas = page["button"], page["canvas"]
    sc.expect(button["shown"], "%s: the fullscreen button shows" % what)
    sc.expect(clear_of(button, canvas), "%s: it covers no pixel of the field: button %s, field %s"
              % (what, button, canvas))


def load_still(sc, browser, site, device, what):
    """Loads the page at the device's size; checks that the box stays where
    the style put it."""
    size(browser, device)
    styled = styled_box(browser, site.url)
    browser.open(site.url)
    deadline = time.monotonic() + START_TIMEOUT
    page = None
    while time.monotonic() < deadline:
        try:
            page = layout(browser)
        except RuntimeError:
            page = None
        # A few frames in: a resize of the drawing buffer would come with the first.
        if page and page["frames"] > 3:
            break
        time.sleep(0.1)
    sc.require(page is not None and page["frames"] > 3, "%s: the game draws" % what)
    canvas = page["canvas"]
    moved = max(abs(canvas[side] - styled[side]) for side in ("left", "top", "right", "bottom"))
    sc.expect(moved < 0.5, "%s: the field is where the page's style put it before any script: %s, "
              "styled %s" % (what, canvas, styled))
    shift = sum(entry["value"] for entry in page["shifts"])
    sc.expect(shift < 0.001, "%s: no layout shift while it loaded: %.4f %s" % (what, shift, page["shifts"]))
    check_button(sc, what, page)
    return page


def play(sc):
    site = Site(sc.binary)
    browser = Browser()
    try:
        browser.before_load(CAPTURE_SCRIPT + SHIFTS + "\nlocalStorage.clear();")
        browser.call("DOM.enable")
        page = load_still(sc, browser, site, PHONE_UPRIGHT, "phone held upright")
        turn, canvas = page["turn"], page["canvas"]
        sc.expect(turn["shown"] and turn["top"] >= canvas["bottom"],
                  "the phone held upright is told to turn, below the field: %s" % turn)
        width, height, ratio, mobile = PHONE_UPRIGHT
        size(browser, (height, width, ratio, mobile), running=True)
        check_button(sc, "phone turned", layout(browser))
        size(browser, PHONE_UPRIGHT, running=True)
        sc.expect(not layout(browser)["turn"]["shown"], "turned once and back, it is told no more")

        load_still(sc, browser, site, SHORT_WINDOW, "840 x 657")
        size(browser, MONITOR, running=True)
        check_button(sc, "1920 x 1080", layout(browser))
    finally:
        browser.close()
        site.close()


if __name__ == "__main__":
    Scenario("layout").run(play)
