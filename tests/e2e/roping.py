"""The scripted player's hands and aim: circles round the stump and round a
running bull, aimed from screenshots, and the geometry to judge the chain
by. A circle counts when, within the gesture's 0.2 s window, the pointer is
seen left of, right of, below and above the centre, each time within 2
units of the centre line and outside the 2-unit square round the centre.
Points here are in world units unless they say otherwise."""
import math
import time

import finding
import pictures

REACH = 4.0        # units from the centre at which the pointer crosses each side
BULL_REACH = 6.0   # the bull moves on while the pointer goes round it
# The bull's gesture is centred 3 units right of and 2 below its centre,
# whichever way it heads. The circle passes 1 unit right of and below that
# centre's lines: inside the 2-unit bands with a unit to spare for the aim,
# and outside them for any other centre near the bull, its own centre or
# its rope point.
BULL_CIRCLE_OFFSET = (3.0, -2.0)
BULL_CIRCLE_SHIFT = (1.0, -1.0)
FREE_CHAIN = 6     # units of chain to keep in sight between stump and bull


def circle_points(cx, cy, reach, shift=(0.0, 0.0)):
    """Window pixels of two rounds left, below, right, above the point
    (cx, cy), `reach` out, each side shortened to stay inside the window;
    None when a side cannot be reached there. The points left and right
    pass `shift[1]` off the horizontal centre line, those below and above
    `shift[0]` off the vertical one. Two rounds: whenever the free-running
    window runs out during the first, the second completes it."""
    sides = []
    for dx, dy in ((-1, 0), (0, -1), (1, 0), (0, 1)):
        r = reach
        while r > 2.5:
            x = cx + dx * r + (shift[0] if dx == 0 else 0)
            y = cy + dy * r + (shift[1] if dy == 0 else 0)
            if -49.9 < x < 49.9 and 0.1 < y < 74.9:
                break
            r -= 0.5
        else:
            return None
        sides.append(pictures.to_pixel(x, y))
    return sides * 2


def stump_box(stump):
    """(centre x, centre y, half width, half height) the stump covers."""
    return (stump[0], stump[1], 4.0, 4.0)


def bull_box(x, y, turned):
    """The box the bull centred at (x, y) covers, legs included: below its
    centre when upright, above when turned."""
    return (x, y + (2.0 if turned else -2.0), 15.5, 10.0)


def sighted_box(sighting):
    return bull_box(sighting.x, sighting.y, sighting.turned)


def line_points(start, end):
    """Points one unit apart from start to end, both included."""
    steps = max(int(math.hypot(end[0] - start[0], end[1] - start[1])), 1)
    return [(start[0] + i / steps * (end[0] - start[0]), start[1] + i / steps * (end[1] - start[1]))
            for i in range(steps + 1)]


def in_sight(points, hidden):
    return [(x, y) for x, y in points
            if not any(abs(x - hx) < hw and abs(y - hy) < hh for hx, hy, hw, hh in hidden)]


def chain_seen(shot, field, start, end, hidden):
    """Share of the points along start-end, outside the hidden boxes,
    where something other than the field is drawn; None if no point is left."""
    changed = field.changed(shot)
    hits = asked = 0
    for x, y in in_sight(line_points(start, end), hidden):
        px, py = (int(v) for v in pictures.to_pixel(x, y))
        if not (0 <= px < pictures.WIDTH and 0 <= py < pictures.HEIGHT):
            continue
        asked += 1
        if changed[max(0, py - 3):py + 4, max(0, px - 3):px + 4].any():
            hits += 1
    return hits / asked if asked else None


def rope_end(sighting):
    """Where the roped bull holds the chain: turned upside down, the point
    3 units ahead of and 2 below its centre comes to 3 behind and 2 above."""
    return (sighting.x + (3 if sighting.facing_left else -3), sighting.y + 2)


def free_end_spot(stump, hidden):
    """A point 15 units from the stump, inside the field, whose line from
    the stump the bull hides least."""
    best = None
    for angle in range(0, 360, 30):
        x = stump[0] + 15 * math.cos(math.radians(angle))
        y = stump[1] + 15 * math.sin(math.radians(angle))
        if not (-48 < x < 48 and 2 < y < 73):
            continue
        seen = len(in_sight(line_points(stump, (x, y)), hidden))
        if best is None or seen > best[0]:
            best = (seen, (x, y))
    return best[1]


class Eyes:
    """What the player sees of the field: the stump once found, the bull."""

    def __init__(self, game, field, sprites):
        self.game, self.field, self.sprites = game, field, sprites
        self.stump = None

    def bull(self, shot, templates=None):
        return finding.find_bull(shot, self.field, self.sprites, self.stump, templates)

    def chain_to(self, end, tries=20):
        """(share of the line from the stump to `end` that something covers
        where neither the stump nor the bull stands, the shot), asked until
        the bull leaves some of the line in sight."""
        for _ in range(tries):
            shot = self.game.grab()
            bull = self.bull(shot)
            hidden = [stump_box(self.stump)] + ([sighted_box(bull)] if bull else [])
            seen = chain_seen(shot, self.field, self.stump, end, hidden)
            if seen is not None:
                return seen, shot
            time.sleep(0.2)
        return None, shot


def bull_run(eyes, seconds=1.0, timeout=30):
    """How far the bull runs in `seconds`, or None if it was not seen twice
    that far apart."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        first = eyes.bull(eyes.game.grab())
        time.sleep(seconds)
        second = eyes.bull(eyes.game.grab())
        if first and second:
            return math.hypot(second.x - first.x, second.y - first.y)
    return None


def tie_chain(eyes, log, attempts=10):
    """Circles the stump until a chain runs from it to the pointer, held
    away from the bull. Returns (tied, the last shot, where the pointer is)."""
    game, stump = eyes.game, eyes.stump
    for attempt in range(attempts):
        bull = eyes.bull(game.grab())
        probe = free_end_spot(stump, [stump_box(stump)] + ([sighted_box(bull)] if bull else []))
        game.sweep(circle_points(stump[0], stump[1], REACH))
        game.move(*pictures.to_pixel(*probe))
        time.sleep(0.5)
        seen, shot = eyes.chain_to(probe)
        log("circle %d round the stump: the chain covers %s of the line to the pointer" % (attempt + 1, seen))
        if seen is not None and seen >= 0.8:
            return True, shot, probe
    return False, shot, probe


class Track:
    """Recent sightings of the bull, to tell where it will be: within a dash
    it runs in a straight line at a steady speed."""

    SPAN = 2.0       # seconds of sightings used for the fit
    LEAST_SPAN = 0.4 # seconds the sightings must cover
    STRAIGHT = 0.6   # units: sightings further off the fitted line mean a turn
    # seconds ahead of the last sighting it will tell: a busy machine can take
    # over a second a sighting, and the bull runs straight for seconds at the
    # slowed clock
    FURTHEST = 2.5

    def __init__(self):
        self.sightings = []

    def add(self, when, sighting):
        self.sightings.append((when, sighting.x, sighting.y))
        self.sightings = [s for s in self.sightings if when - s[0] <= self.SPAN]

    def forget(self):
        self.sightings = []

    def predict(self, when):
        """(x, y) of the bull at `when`, or None while the course is unclear."""
        # A busy machine takes a while over each sighting: three will do.
        if len(self.sightings) < 3 or self.sightings[-1][0] - self.sightings[0][0] < self.LEAST_SPAN:
            return None
        if when - self.sightings[-1][0] > self.FURTHEST:
            return None
        times = [s[0] for s in self.sightings]
        mean_time = sum(times) / len(times)
        spread = sum((t - mean_time) ** 2 for t in times)
        fit = []
        for axis in (1, 2):
            values = [s[axis] for s in self.sightings]
            mean = sum(values) / len(values)
            slope = sum((t - mean_time) * (v - mean) for t, v in zip(times, values)) / spread
            if max(abs(mean + slope * (t - mean_time) - v) for t, v in zip(times, values)) > self.STRAIGHT:
                return None
            fit.append(mean + slope * (when - mean_time))
        return tuple(fit)


def rope_bull(eyes, log, level_complete, most_circles=12, timeout=120):
    """Circles the running bull with the chain, aiming where its straight run
    takes it, until it hangs upside down or level_complete(shot) tells the
    level is won. Returns (the shot then, the bull seen in it or None,
    circles made); (None, None, circles) if it does not come to that."""
    game, stump = eyes.game, eyes.stump
    track = Track()
    circles = 0
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.running():
        when = time.monotonic()
        shot = game.grab()
        bull = eyes.bull(shot)
        if (bull and bull.turned) or level_complete(shot):
            return shot, bull, circles
        if bull is None:
            track.forget()
            continue
        if circles == most_circles:
            break
        track.add(when, bull)
        # The circle's motion events reach the game as long after it is
        # aimed as xdotool takes to start and send them.
        predicted = track.predict(time.monotonic() + game.input_delay)
        if predicted is None:
            continue
        hidden = [stump_box(stump), bull_box(predicted[0], predicted[1], False)]
        if len(in_sight(line_points(stump, predicted), hidden)) < FREE_CHAIN:
            continue
        points = circle_points(predicted[0] + BULL_CIRCLE_OFFSET[0], predicted[1] + BULL_CIRCLE_OFFSET[1],
                               BULL_REACH, BULL_CIRCLE_SHIFT)
        if points is None:
            continue
        game.sweep(points)
        circles += 1
        log("circle %d round the bull, aimed at world (%.2f, %.2f)" % ((circles,) + predicted))
        time.sleep(0.3)
        track.forget()
    return None, None, circles
