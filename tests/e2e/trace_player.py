"""A scripted player that aims from the game's trace (game_trace.py) rather than
from screenshots: it learns where the field lies in the game's view by
moving the pointer and reading where the game put it, and circles the stump
or the bull round the centres the game's own gesture detectors use. Knows
nothing of the game's geometry beyond what the trace says and the rule of
the gesture: within the timing's window the pointer is seen left of, right
of, below and above the centre, each time within 2 units of the centre's
lines and more than 2 units out.

It plays through any game that takes the pointer in view pixels (move,
sweep, click, key, view_size, running) and has a trace to follow: the
desktop's window (player.Game), a part of the screen (a letterboxed field),
or the page's canvas by mouse or by touch (tests/web)."""
import math
import time

BAND = 2.0          # the gesture's band round the centre's lines, world units
STUMP_REACH = 4.0   # how far out each side of the stump is crossed
# The bull runs on while the circle is on its way: crossed further out, and
# each side at three places across its band, the circle still holds when the
# bull is a few units from where it was aimed.
BULL_REACH = 6.0
SPREAD = (-1.2, 0.0, 1.2)
# Until a circle has shown how long the way to the game takes, seconds of
# the game's time from the trace's latest frame to the circle's arrival.
FIRST_LAG = 0.04


class TracePlayer:
    """Plays the game `game`, reading its trace `trace` (by default the
    game's own, game.trace)."""

    def __init__(self, game, trace=None):
        self.game = game
        self.trace = trace if trace is not None else game.trace
        self.scale = None   # view pixels per world unit, x and y
        self.origin = None  # the view point of world (0, 0)
        self.edges = None   # left, right, bottom, top: where the pointer can go on the field
        self.lag = FIRST_LAG
        self.circles = 0  # circles round the bull so far

    def frame(self, condition=lambda frame: True, timeout=30):
        """The next frame that meets condition; fails when none comes."""
        found = self.trace.wait_for(condition, timeout, self.game.running)
        if found is None:
            raise RuntimeError("no frame came in %s s where it was awaited; the last: %s" % (
                timeout, self.trace.last))
        return found

    def latest(self):
        """The latest frame, waiting for the first if none has come."""
        return self.trace.latest() or self.frame()

    def wait_screen(self, screen, timeout=60):
        return self.frame(lambda f: f["screen"] == screen, timeout)

    def click(self, button=1):
        self.game.click(button)

    def key(self, name):
        self.game.key(name)

    def settled_pointer(self, before):
        """The pointer once the game has taken the moves sent: the first
        frame with it moved from `before`, then the frame after the next,
        by which every move sent has been handled."""
        self.frame(lambda f: f["pointer"] != before, 20)
        self.frame()
        return self.frame()

    def pointer_at(self, vx, vy):
        """Moves the pointer to the view point (from a pixel beside it,
        towards the view's middle, so that a finger put down there moves
        too); the world point the game read there."""
        width, height = self.game.view_size()
        before = self.latest()
        beside = (vx + (1 if vx < width / 2 else -1), vy + (1 if vy < height / 2 else -1))
        self.game.sweep([beside, (vx, vy)])
        return self.settled_pointer(before["pointer"])["pointer"]

    def learn_field(self):
        """Where the field lies in the view: two pointer moves well inside
        it and where the game says they landed; then the field's edges,
        where the game holds a pointer sent to the view's corners."""
        width, height = self.game.view_size()
        a = (width * 3 // 10, height * 3 // 10)
        b = (width * 7 // 10, height * 7 // 10)
        wa = self.pointer_at(*a)
        wb = self.pointer_at(*b)
        self.scale = ((b[0] - a[0]) / (wb[0] - wa[0]), (b[1] - a[1]) / (wb[1] - wa[1]))
        self.origin = (a[0] - wa[0] * self.scale[0], a[1] - wa[1] * self.scale[1])
        corners = [self.pointer_at(0, height - 1), self.pointer_at(width - 1, 0)]
        xs = sorted(x for x, _ in corners)
        ys = sorted(y for _, y in corners)
        self.edges = (xs[0], xs[1], ys[0], ys[1])

    def to_view(self, x, y):
        return (int(round(self.origin[0] + x * self.scale[0])),
                int(round(self.origin[1] + y * self.scale[1])))

    def sweep(self, points):
        """Moves through world points (in one burst of motion events on the
        desktop, a move a frame on the page)."""
        self.game.sweep([self.to_view(x, y) for x, y in points])

    def circle_points(self, cx, cy, reach, spread=(0.0,)):
        """World points of two rounds left, below, right and above (cx, cy),
        each side crossed at every offset of `spread` across its band; None
        when a side lies off the field."""
        left, right, bottom, top = self.edges
        sides = []
        for dx, dy in ((-1, 0), (0, -1), (1, 0), (0, 1)):
            crossings = []
            for offset in spread:
                out = reach
                while out > BAND + 0.3:
                    px = cx + dx * out + (offset if dx == 0 else 0)
                    py = cy + dy * out + (offset if dy == 0 else 0)
                    if left < px < right and bottom < py < top:
                        crossings.append((px, py))
                        break
                    out -= 0.5
            if not crossings:
                return None
            sides += crossings
        return sides * 2

    def tie(self, tries=20):
        """Circles the stump until the chain is tied to it; False if it never is."""
        for _ in range(tries):
            frame = self.latest()
            if frame["tied"] or frame["screen"] != "playing":
                return frame["tied"]
            points = self.circle_points(*frame["stump"], STUMP_REACH)
            if points is None:
                return False
            self.sweep(points)
            if self.trace.wait_for(lambda f: f["tied"], 1.0, self.game.running):
                return True
        return self.latest()["tied"]

    @staticmethod
    def bull_centre(frame, lead):
        """Where the bull's gesture centre will be `lead` seconds of the
        game's time after frame, and whether its dash lasts that long."""
        cx, cy = frame["bull-circle"]
        bx, by = frame["bull"]
        tx, ty = frame["heading"]
        distance = math.hypot(tx - bx, ty - by)
        step = frame["speed"] * lead
        if distance > 0:
            cx += (tx - bx) / distance * min(step, distance)
            cy += (ty - by) / distance * min(step, distance)
        return (cx, cy), step < distance

    def rope(self, timeout=120, where=lambda stump, bull: True):
        """Circles the bull (the chain tied) until it is roped; False if the
        game moves on (an escape) first. Each circle is aimed where the bull
        will be when it arrives, by the lag the last one showed, and only
        where(stump, bull) likes the place it would be roped at."""
        deadline = time.monotonic() + timeout
        self.circles = 0
        while time.monotonic() < deadline:
            frame = self.latest()
            if frame["bull-roped"] or frame["screen"] != "playing" or not frame["tied"]:
                return frame["bull-roped"]
            centre, straight = self.bull_centre(frame, self.lag)
            shift = (centre[0] - frame["bull-circle"][0], centre[1] - frame["bull-circle"][1])
            bull = (frame["bull"][0] + shift[0], frame["bull"][1] + shift[1])
            points = self.circle_points(*centre, BULL_REACH, SPREAD)
            if points is None or not straight or not where(frame["stump"], bull):
                # Off the field's edge, the dash ends first, or an unwanted
                # place: a later frame may do.
                self.frame()
                continue
            self.sweep(points)
            self.circles += 1
            self.learn_lag(frame, points)
            if self.trace.wait_for(lambda f: f["bull-roped"], 0.3, self.game.running):
                return True
        return self.latest()["bull-roped"]

    def learn_lag(self, aimed, points):
        """How long the circle took to reach the game: from the frame it was
        aimed from to the frames that saw its first and last points."""
        first, last = points[0], points[-1]

        def near(frame, point):
            return math.hypot(frame["pointer"][0] - point[0], frame["pointer"][1] - point[1]) < 0.5

        seen = self.trace.wait_for(lambda f: near(f, first) or near(f, last), 5, self.game.running)
        if seen is None:
            return
        end = seen if near(seen, last) else self.trace.wait_for(lambda f: near(f, last), 5,
                                                                 self.game.running)
        end = end or seen
        self.lag = max(0.0, ((seen["clock"] + end["clock"]) / 2 - aimed["clock"]) / 1000.0)

    def into_play(self):
        """From the title screen, through the instructions, into play."""
        self.wait_screen("title")
        self.click()
        self.wait_screen("instructions")
        self.click()
        return self.wait_screen("playing")
