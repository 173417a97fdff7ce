"""The scripted player's hands: circles round the stump and round a running
bull, aimed from screenshots. A circle counts when, within the gesture's
0.2 s window, the pointer is seen left of, right of, below and above the
centre, each time within 2 units of the centre line and outside the 2-unit
square round the centre."""
import math

import pictures

REACH = 4.0        # units from the centre at which the pointer crosses each side
BULL_REACH = 6.0   # the bull moves on while the pointer goes round it
# The bull's gesture is centred 3 units ahead and 2 below its centre,
# whichever way it heads.
BULL_CIRCLE_OFFSET = (3.0, -2.0)


def circle_points(cx, cy, reach):
    """Window pixels of two rounds left, below, right, above the world
    point (cx, cy), each side shortened to stay inside the window; None when
    a side cannot be reached there. Two rounds: whenever the free-running
    window runs out during the first, the second completes it."""
    sides = []
    for dx, dy in ((-1, 0), (0, -1), (1, 0), (0, 1)):
        r = reach
        while r > 2.5:
            x, y = cx + dx * r, cy + dy * r
            if -49.9 < x < 49.9 and 0.1 < y < 74.9:
                break
            r -= 0.5
        else:
            return None
        sides.append(pictures.to_pixel(cx + dx * r, cy + dy * r))
    return sides * 2


def circle_stump(game, stump):
    points = circle_points(stump[0], stump[1], REACH)
    game.sweep(points)


class Track:
    """Recent sightings of the bull, to tell where it will be: within a dash
    it runs in a straight line at a steady speed."""

    SPAN = 1.0       # seconds of sightings used for the fit
    STRAIGHT = 0.6   # units: sightings further off the fitted line mean a turn

    def __init__(self):
        self.sightings = []

    def add(self, when, sighting):
        self.sightings.append((when, sighting.x, sighting.y))
        self.sightings = [s for s in self.sightings if when - s[0] <= self.SPAN]

    def forget(self):
        self.sightings = []

    def predict(self, when):
        """(x, y) of the bull at `when`, or None while the course is unclear."""
        if len(self.sightings) < 4 or self.sightings[-1][0] - self.sightings[0][0] < 0.4:
            return None
        times = [s[0] for s in self.sightings]
        t0 = times[-1]
        fit = []
        for axis in (1, 2):
            values = [s[axis] for s in self.sightings]
            n = len(times)
            mt = sum(times) / n
            mv = sum(values) / n
            var = sum((t - mt) ** 2 for t in times)
            slope = sum((t - mt) * (v - mv) for t, v in zip(times, values)) / var
            if max(abs(mv + slope * (t - mt) - v) for t, v in zip(times, values)) > self.STRAIGHT:
                return None
            fit.append(mv + slope * (when - mt))
        if when - t0 > 0.5:
            return None
        return tuple(fit)


def aim_at_bull(predicted):
    cx = predicted[0] + BULL_CIRCLE_OFFSET[0]
    cy = predicted[1] + BULL_CIRCLE_OFFSET[1]
    return circle_points(cx, cy, BULL_REACH)


def chain_seen(shot, field, start, end, hidden):
    """Share of the points every unit along start-end (world) where something
    other than the field is drawn; points inside any of the `hidden` boxes
    (world centre x, y and half sizes) are not asked. None if no point is left."""
    changed = field.changed(shot)
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    steps = int(length)
    hits = asked = 0
    for i in range(steps + 1):
        f = i / max(steps, 1)
        x = start[0] + f * (end[0] - start[0])
        y = start[1] + f * (end[1] - start[1])
        if any(abs(x - hx) < hw and abs(y - hy) < hh for hx, hy, hw, hh in hidden):
            continue
        px, py = pictures.to_pixel(x, y)
        px, py = int(px), int(py)
        if not (0 <= px < pictures.WIDTH and 0 <= py < pictures.HEIGHT):
            continue
        asked += 1
        if changed[max(0, py - 3):py + 4, max(0, px - 3):px + 4].any():
            hits += 1
    return hits / asked if asked else None
