"""What the roping scenarios check in the picture: whether the chain is drawn
along a line, and whether the roped bull is drawn upside down. Where things
stand comes from the game's trace, and where the field lies in the view
from the trace player (trace_player.TracePlayer); the screenshots answer
only what is drawn there. Points are in world units unless they say
otherwise; a shot is the view's 800x600 pixels."""
import math

import finding
import lettering
import pictures

# Half the width and height of the boxes round their centres outside
# which nothing of the stump (8 units across) or of the bull (30 by 15, its
# legs swinging below it, or above once it hangs roped) is drawn: the
# chain is looked for only outside them.
STUMP_HALF = (4.5, 4.5)
BULL_HALF = (17.5, 13.5)
FREE_END = 15.0    # units from the stump the chain's free end is held at
END_SEARCH = 4.0   # the roped bull holds the chain this near its centre, or nearer


def line_points(start, end):
    """Points one unit apart from start to end, both included."""
    steps = max(int(math.hypot(end[0] - start[0], end[1] - start[1])), 1)
    return [(start[0] + i / steps * (end[0] - start[0]), start[1] + i / steps * (end[1] - start[1]))
            for i in range(steps + 1)]


def clear_of(points, things):
    """The points outside each box (centre, (half width, half height)) of things."""
    return [p for p in points
            if all(abs(p[0] - c[0]) >= h[0] or abs(p[1] - c[1]) >= h[1] for c, h in things)]


def drawn(shot, field):
    """Pixels where something other than the field and the lettering is drawn."""
    return field.changed(shot) & ~lettering.black(shot, (0, 0, pictures.WIDTH, pictures.HEIGHT))


def chain_seen(shot, field, player, start, end, things):
    """Share of the points along start-end, clear of the things, where
    something is drawn on the field; None if no point is left."""
    changed = drawn(shot, field)
    return _share(changed, player, line_points(start, end), things)


def _share(changed, player, points, things):
    hits = asked = 0
    for x, y in clear_of(points, things):
        px, py = player.to_view(x, y)
        if not (0 <= px < pictures.WIDTH and 0 <= py < pictures.HEIGHT):
            continue
        asked += 1
        if changed[max(0, py - 3):py + 4, max(0, px - 3):px + 4].any():
            hits += 1
    return hits / asked if asked else None


def things_in(frame):
    """The stump and the bull of a trace frame, as the chain checks keep clear of them."""
    return [(frame["stump"], STUMP_HALF), (frame["bull"], BULL_HALF)]


def free_end_spot(player, frame):
    """A point FREE_END from the stump, on the field, whose line from the
    stump the bull hides least; None if there is none."""
    left, right, bottom, top = player.edges
    stump = frame["stump"]
    best = None
    for angle in range(0, 360, 30):
        x = stump[0] + FREE_END * math.cos(math.radians(angle))
        y = stump[1] + FREE_END * math.sin(math.radians(angle))
        if not (left + 1 < x < right - 1 and bottom + 1 < y < top - 1):
            continue
        seen = len(clear_of(line_points(stump, (x, y)), things_in(frame)))
        if best is None or seen > best[0]:
            best = (seen, (x, y))
    return best[1] if best else None


def roped_chain(shot, field, player, frame):
    """(share drawn, end) of the best drawn line from the stump to a point
    near the roped bull's centre, where it holds the chain: the line is
    judged clear of the stump and the bull; (None, None) with nothing
    of it clear."""
    changed = drawn(shot, field)
    stump, (bx, by) = frame["stump"], frame["bull"]
    best = (None, None)
    steps = int(END_SEARCH * 2)
    for i in range(-steps, steps + 1):
        for j in range(-steps, steps + 1):
            end = (bx + i / 2.0, by + j / 2.0)
            if math.hypot(i / 2.0, j / 2.0) > END_SEARCH:
                continue
            seen = _share(changed, player, line_points(stump, end), things_in(frame))
            if seen is not None and (best[0] is None or seen > best[0]):
                best = (seen, end)
    return best


def bull_pose(shot, sprites, player, frame, later=None):
    """(best match drawn upside down, best upright) round the bull's place
    in the trace frame: mean differences, lower is closer. For a bull on
    the run, frame and later are the frames read just before and just after
    the shot, and the bull is looked for all along its way between them."""
    guess = player.to_view(*frame["bull"])
    reach = 24
    if later is not None:
        end = player.to_view(*later["bull"])
        guess = ((guess[0] + end[0]) / 2, (guess[1] + end[1]) / 2)
        reach += int(math.ceil(math.hypot(end[0] - guess[0], end[1] - guess[1])))
    turned = finding.best_match(sprites.roped_bulls, shot, guess, reach, 4)
    turned = finding.best_match([sprites.fine[turned[2].name]], shot, turned[1], 3, 1)
    upright = finding.best_match(sprites.bulls, shot, guess, reach, 4)
    upright = finding.best_match([sprites.fine[upright[2].name]], shot, upright[1], 3, 1)
    return turned[0], upright[0]
