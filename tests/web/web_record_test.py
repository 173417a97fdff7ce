"""The page's trace, recording and replay, asked for by Module properties set
before the game starts: a game played on the page (T on the title, into
play, round the stump) hands Module.trace a line per frame and
Module.recording its recording; a new page given that recording in
Module.replay (Module.replayFast) writes the same trace, line for line, and
ends by itself. A desktop game's recording is refused on the page, in one
line on its panel."""
import json
import time

import game_trace
from scenario import START_TIMEOUT
from web_scenario import PANEL, WebScenario

TRACED = "window.Module.trace = []; window.Module.recording = [];"
DESKTOP = ("stampedo-recording format=1 platform=desktop version=1.0 seed=7 timing=standard "
           "music=on size=800x600\nclock 0\nframe 10\n")


def lines(game, name, start=0):
    return json.loads(game.page("JSON.stringify(Module.%s.slice(%d))" % (name, start)))


def wait_frame(game, condition, timeout=30):
    """The first trace frame from now on for which condition holds."""
    seen = len(lines(game, "trace"))
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        new = lines(game, "trace", seen)
        seen += len(new)
        for frame in map(game_trace.parse, new):
            if condition(frame):
                return frame
        time.sleep(0.05)
    return None


def play(sc):
    game = sc.launch(before=TRACED)
    game.wait_window(START_TIMEOUT)
    for _ in range(3):
        game.key("t")
    sc.require(wait_frame(game, lambda f: f["timing"] == "unhurried") is not None,
               "the trace follows T on the title screen to the unhurried timing")
    game.move(400, 300)
    game.click()
    sc.require(wait_frame(game, lambda f: f["screen"] == "instructions") is not None,
               "a click shows the instructions")
    game.click()
    frame = wait_frame(game, lambda f: f["screen"] == "playing")
    sc.require(frame is not None, "a second click starts play")

    # Where the field lies on the canvas, from where the game puts the pointer.
    game.move(240, 180)
    a = wait_frame(game, lambda f: True)["pointer"]
    game.move(560, 420)
    b = wait_frame(game, lambda f: f["pointer"] != a)["pointer"]
    scale = ((560 - 240) / (b[0] - a[0]), (420 - 180) / (b[1] - a[1]))

    def canvas(x, y):
        return 240 + (x - a[0]) * scale[0], 180 + (y - a[1]) * scale[1]

    x, y = frame["stump"]
    for _ in range(3):
        game.sweep([canvas(x + dx, y + dy) for dx, dy in ((-4, 0), (0, -4), (4, 0), (0, 4))] * 2)
        if wait_frame(game, lambda f: f["tied"], 1) is not None:
            break
    sc.expect(wait_frame(game, lambda f: f["tied"], 1) is not None,
              "circling the stump ties the chain, as the trace says")
    game.key("Escape")
    sc.require(game.wait_exit(20) == 0, "Escape ends the game")
    trace = lines(game, "trace")
    recording = lines(game, "recording")
    game.stop()
    sc.expect(recording[0].startswith("stampedo-recording format=1 platform=page "),
              "the page's recording says it was made in a page: " + recording[0])
    sc.expect(sum(line.startswith("frame ") for line in recording) == len(trace),
              "a frame record for each of the %d trace lines" % len(trace))

    replay = sc.launch(before="window.Module.replay = %s; window.Module.replayFast = true; "
                       "window.Module.trace = [];" % json.dumps("\n".join(recording) + "\n"))
    replay.wait_window(START_TIMEOUT)
    sc.expect(replay.wait_exit(120) == 0, "the replay ends by itself")
    sc.expect(lines(replay, "trace") == trace, "the replay's trace is the game's, line for line")
    replay.stop()

    refused = sc.launch(before="window.Module.replay = %s;" % json.dumps(DESKTOP))
    deadline = time.monotonic() + START_TIMEOUT
    failed = "(() => { const t = document.getElementById('panel-title'); return !!t && " \
             "t.textContent === 'Stampedo cannot start'; })()"
    while time.monotonic() < deadline and not refused.page(failed):
        time.sleep(0.1)
    panel = json.loads(refused.page(PANEL))
    sc.expect(panel["shown"] and panel["text"] == "the replay cannot be played: recorded by the "
              "desktop game: it plays back there", "a desktop's recording is refused: %s" % panel)
    refused.stop()


if __name__ == "__main__":
    WebScenario("web_record").run(play)
