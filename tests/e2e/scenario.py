"""What every end-to-end scenario shares: its arguments, the record of its
checks with the screenshots kept beside them, and the walk from the title
screen into play."""
import os
import shutil
import sys
import time
import traceback

import pictures
from player import Game

# Start-up decodes, scales and uploads every picture and builds the font;
# in a sanitizer build on a busy machine that takes many seconds.
START_TIMEOUT = 150
SCREEN_TIMEOUT = 30
SCREEN_MATCH = 12.0  # mean difference per channel of a full-screen picture
# The date the game's clock starts from under faketime, which also seeds its
# random numbers: set STAMPEDO_E2E_START to play other fields and bulls.
START_DATE = os.environ.get("STAMPEDO_E2E_START", "2026-01-01 00:00:00")


def clock(rate):
    """A faketime setting: the game's clock runs `rate` times real time."""
    return "@%s x%s" % (START_DATE, rate)


class Scenario:
    """Arguments: the game binary, the data folder, the folder for the
    screenshots this run keeps, then any of the scenario's own."""

    def __init__(self, name, extra=()):
        if len(sys.argv) != 4 + len(extra):
            sys.exit("usage: %s GAME_BINARY DATA_DIR ARTEFACT_DIR %s" % (sys.argv[0], " ".join(extra)))
        self.name = " ".join([name] + sys.argv[4:])
        self.binary, self.data, artefacts = map(os.path.abspath, sys.argv[1:4])
        self.arguments = sys.argv[4:]
        self.artefacts = os.path.join(artefacts, "-".join([name] + self.arguments))
        # Only this run's shots: a failed-N.png left by an earlier run would
        # be read as this one's.
        shutil.rmtree(self.artefacts, ignore_errors=True)
        os.makedirs(self.artefacts)
        self.passed = 0
        self.failed = 0
        self.started = time.monotonic()
        self.game = None

    def log(self, text):
        print("[%6.1fs] %s" % (time.monotonic() - self.started, text), flush=True)

    def expect(self, condition, what, shot=None):
        """Records one check; a failed one keeps its screenshot."""
        if condition:
            self.passed += 1
            self.log("ok: " + what)
        else:
            self.failed += 1
            self.log("FAILED: " + what)
            if shot is not None:
                self.keep(shot, "failed-%d" % self.failed)
        return condition

    def require(self, condition, what, shot=None):
        """A check the rest of the scenario cannot go on without."""
        if not self.expect(condition, what, shot):
            self.finish()

    def keep(self, shot, label):
        path = os.path.join(self.artefacts, label + ".png")
        pictures.save(shot, path)
        self.log("screenshot: " + path)
        return path

    def launch(self, data=None, faketime=None, environment=None, wrapper=(), arguments=(),
               trace=True):
        """Starts the game, writing its trace for the scenario to follow
        (game.trace) unless told not to."""
        self.game = Game(self.binary, data or self.data, faketime, environment, wrapper, arguments,
                         trace)
        return self.game

    def finish(self):
        if self.game is not None:
            self.game.stop()
            errors = self.game.error_output()
            if errors and self.failed:
                self.log("the game's stderr:\n" + errors)
        print("%s: %d passed, %d failed" % (self.name, self.passed, self.failed), flush=True)
        sys.exit(1 if self.failed else 0)

    def run(self, play):
        """Plays the scenario; an error on the way counts as a failed check."""
        try:
            play(self)
        except Exception:
            self.expect(False, "the scenario runs to its end:\n" + traceback.format_exc())
        self.finish()


def read_file(path):
    """A file the game keeps, as text; None while it is missing or not text."""
    try:
        with open(path) as f:
            return f.read()
    except (OSError, UnicodeDecodeError):
        return None


def wait_until(check, timeout=20):
    """Whether check() comes true within timeout seconds (a file the game
    writes in its own time)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check():
            return True
        time.sleep(0.1)
    return False


def shows(picture):
    return lambda shot: pictures.mean_difference(shot, picture) < SCREEN_MATCH


def on_screen(game, screen, timeout):
    """The game's next frame on that screen (its trace's word for it), or
    None when none comes in time; True at once for a game without a trace."""
    if game.trace is None:
        return True
    return game.trace.wait_for(lambda f: f["screen"] == screen, timeout, game.running)


def walk_into_play(scenario, title, instructions, field_check):
    """Waits for the title screen, presses through the instructions into
    play. Each of the three screens must be the game's (by its trace) and
    show (by its picture); returns the first shot of play."""
    game = scenario.game
    game.wait_window(START_TIMEOUT)
    shot = on_screen(game, "title", START_TIMEOUT) and game.wait_for(shows(title), START_TIMEOUT)
    scenario.require(shot is not None, "the title screen shows", game.grab())
    # The pointer rests in the view's middle: play reads no click
    # position, and a pointer that does not move feeds no gesture.
    width, height = game.view_size()
    game.move(width // 2, height // 2)
    game.click()
    shot = (on_screen(game, "instructions", SCREEN_TIMEOUT)
            and game.wait_for(shows(instructions), SCREEN_TIMEOUT))
    scenario.require(shot is not None, "a press shows the instructions", game.grab())
    game.click()
    shot = on_screen(game, "playing", SCREEN_TIMEOUT) and game.wait_for(field_check, SCREEN_TIMEOUT)
    scenario.require(shot is not None, "a second press starts play on the field", game.grab())
    return shot


TEXT_OVERLAP = 0.5   # the right text's ink matches the screen's this well
TEXT_MARGIN = 0.03   # and better than any other candidate by this much


def expect_text(scenario, reader, shot, line, expected, others):
    """Checks that the lettering of the line (lettering.BANNER and the like)
    reads `expected` rather than any of the `others`."""
    ranked = reader.read(shot, line, [expected] + list(others))
    (best, text), (runner_up, _) = ranked[0], ranked[1]
    scenario.expect(text == expected and best >= TEXT_OVERLAP and best - runner_up >= TEXT_MARGIN,
                    'the lettering reads "%s" (%s)' % (
                        expected, ", ".join('"%s" %.2f' % (t, o) for o, t in ranked)), shot)
