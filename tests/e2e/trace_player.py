"""A scripted player that aims from the game's trace (game_trace.py) rather than
from screenshots: it learns where the field lies on the screen by moving
the pointer and reading where the game put it, and circles the stump or
the bull round the centres the game's own gesture detectors use. Knows
nothing of the game's geometry beyond what the trace says and the rule of
the gesture: within the timing's window the pointer is seen left of, right
of, below and above the centre, each time within 2 units of the centre's
lines and more than 2 units out."""
import math
import subprocess
import time

BAND = 2.0          # the gesture's band round the centre's lines, world units
REACH = 4.0         # how far out each side is crossed
SPREAD = (-1.2, 0.0, 1.2)  # crossings along each band, for a moving bull
LEAD = 0.04         # seconds between reading the trace and the circle's arrival
FIELD = (-49.9, 49.9, 0.1, 74.9)  # left, right, bottom, top the pointer may take


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True)


class TracePlayer:
    """Plays the game whose trace `follower` follows (a game_trace.Follower); `game`
    answers running() and geometry() (tests/e2e/player.Game)."""

    def __init__(self, game, follower):
        self.game = game
        self.follower = follower
        self.scale = None  # screen pixels per world unit, x and y
        self.origin = None  # the screen point of world (0, 0)

    def frame(self, condition=lambda frame: True, timeout=30):
        """The next frame that meets condition; fails when none comes."""
        found = self.follower.wait_for(condition, timeout, self.game.running)
        if found is None:
            raise RuntimeError("no frame came in %s s where it was awaited; the last: %s" % (
                timeout, self.follower.last))
        return found

    def wait_screen(self, screen, timeout=60):
        return self.frame(lambda f: f["screen"] == screen, timeout)

    def click(self, button=1):
        xdotool("click", button)

    def key(self, name):
        # The game may end on the key press, before xdotool sends the release
        # to its window: what the key did shows in the trace or the exit.
        subprocess.run(["xdotool", "key", "--window", self.game.window, name], capture_output=True)

    def pointer_at(self, sx, sy):
        """Moves the pointer to the screen point; the world point the game read."""
        before = self.follower.latest()
        xdotool("mousemove", sx, sy)
        moved = self.frame(lambda f: before is None or f["pointer"] != before["pointer"], 10)
        return moved["pointer"]

    def learn_field(self):
        """Where the field lies on the screen: two pointer moves well inside
        the window, and where the game says they landed."""
        x, y, width, height = self.game.geometry()
        a = (x + width * 3 // 10, y + height * 3 // 10)
        b = (x + width * 7 // 10, y + height * 7 // 10)
        self.pointer_at(x + width // 2, y + height // 2)
        wa = self.pointer_at(*a)
        wb = self.pointer_at(*b)
        self.scale = ((b[0] - a[0]) / (wb[0] - wa[0]), (b[1] - a[1]) / (wb[1] - wa[1]))
        self.origin = (a[0] - wa[0] * self.scale[0], a[1] - wa[1] * self.scale[1])

    def to_screen(self, x, y):
        return (int(round(self.origin[0] + x * self.scale[0])),
                int(round(self.origin[1] + y * self.scale[1])))

    def sweep(self, points):
        """Moves through world points in one burst of motion events."""
        args = []
        for x, y in points:
            sx, sy = self.to_screen(x, y)
            args += ["mousemove", sx, sy]
        xdotool(*args)

    def circle_points(self, cx, cy, spread=(0.0,)):
        """World points of two rounds left, below, right and above (cx, cy),
        each side crossed at every offset of `spread` along its band; None
        when a side lies off the field."""
        left, right, bottom, top = FIELD
        sides = []
        for dx, dy in ((-1, 0), (0, -1), (1, 0), (0, 1)):
            crossings = []
            for offset in spread:
                reach = REACH
                while reach > BAND + 0.3:
                    px = cx + dx * reach + (offset if dx == 0 else 0)
                    py = cy + dy * reach + (offset if dy == 0 else 0)
                    if left < px < right and bottom < py < top:
                        crossings.append((px, py))
                        break
                    reach -= 0.5
            if not crossings:
                return None
            sides += crossings
        return sides * 2

    def tie(self, tries=20):
        """Circles the stump until the chain is tied to it; False if it never is."""
        for _ in range(tries):
            frame = self.follower.latest()
            if frame["tied"]:
                return True
            points = self.circle_points(*frame["stump"])
            if points is None:
                return False
            self.sweep(points)
            if self.follower.wait_for(lambda f: f["tied"], 0.5, self.game.running):
                return True
        return self.follower.latest()["tied"]

    def bull_centre(self, frame, lead):
        """Where the bull's gesture centre will be `lead` seconds after frame."""
        cx, cy = frame["bull-circle"]
        bx, by = frame["bull"]
        tx, ty = frame["heading"]
        distance = math.hypot(tx - bx, ty - by)
        step = min(frame["speed"] * lead, distance)
        if distance > 0:
            cx += (tx - bx) / distance * step
            cy += (ty - by) / distance * step
        return cx, cy

    def rope(self, tries=40):
        """Circles the bull (the chain tied) until it is roped; False if the
        game moves on (an escape) first."""
        for _ in range(tries):
            frame = self.follower.latest()
            if frame["bull-roped"] or frame["screen"] != "playing":
                return frame["bull-roped"]
            points = self.circle_points(*self.bull_centre(frame, LEAD), spread=SPREAD)
            if points is None:
                time.sleep(0.05)
                continue
            self.sweep(points)
            if self.follower.wait_for(lambda f: f["bull-roped"], 0.3, self.game.running):
                return True
        return self.follower.latest()["bull-roped"]

    def into_play(self):
        """From the title screen, through the instructions, into play."""
        self.wait_screen("title")
        self.click()
        self.wait_screen("instructions")
        self.click()
        return self.wait_screen("playing")
