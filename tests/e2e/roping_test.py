"""The scripted player ropes the first bull of the real game: finds the
stump and the bull on screen, circles the stump to tie the chain, circles
the running bull with it, sees the bull hang upside down on the chain, the
"level 2" banner, and then a new stump and bull with no chain.

The game's clock runs at a tenth of real time: the bull runs ten times
slower and the gesture window lasts ten times longer, so the player can aim
from screenshots."""
import math
import time

import finding
import lettering
import pictures
import roping
from scenario import Scenario, clock, expect_text, walk_into_play

SLOW_CLOCK = clock(0.1)
# "level %i" stands at world (-35, 30), window pixel (120, 360).
BANNER_ORIGIN = (120, 360)
BANNER_BOX = (100, 150, 800, 440)
STUMP_HALF = (4.0, 4.0)


def bull_box(sighting):
    """World box (centre x, y, half width, half height) the bull covers,
    legs included: below its centre when upright, above when turned."""
    legs = 2.0 if sighting.turned else -2.0
    return (sighting.x, sighting.y + legs, 15.5, 10.0)


def stump_box(stump):
    return (stump[0], stump[1]) + STUMP_HALF


def visible_length(start, end, hidden):
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    steps = int(length)
    seen = 0
    for i in range(steps + 1):
        f = i / max(steps, 1)
        x = start[0] + f * (end[0] - start[0])
        y = start[1] + f * (end[1] - start[1])
        if not any(abs(x - hx) < hw and abs(y - hy) < hh for hx, hy, hw, hh in hidden):
            seen += 1
    return seen


def rope_end(sighting):
    """Where the roped bull holds the chain: 3 units behind and 2 above its
    centre as it hangs upside down."""
    return (sighting.x + (3 if sighting.facing_left else -3), sighting.y + 2)


def find_until(game, find, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.running():
        shot = game.grab()
        found = find(shot)
        if found is not None:
            return shot, found
        time.sleep(0.1)
    return game.grab(), None


def play(sc):
    field = pictures.Field(sc.data)
    sprites = finding.Sprites(sc.data)
    game = sc.launch(clock=SLOW_CLOCK)
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)

    # The stump: found as soon as the bull is not running over it.
    shot, stump = find_until(game, lambda s: finding.find_stump(s, field, sprites), 60)
    sc.require(stump is not None, "the stump is found on the field", shot)
    sc.log("stump at world (%g, %g)" % stump)

    def chain_to(end):
        """(share of the line from the stump to `end` that something covers,
        not counting where the stump or the bull stands; the shot), asked
        until the bull leaves some of the line in sight."""
        for _ in range(20):
            shot = game.grab()
            bull = finding.find_bull(shot, field, sprites, stump)
            hidden = [stump_box(stump)] + ([bull_box(bull)] if bull else [])
            seen = roping.chain_seen(shot, field, stump, end, hidden)
            if seen is not None:
                return seen, shot
            time.sleep(0.2)
        return None, shot

    tied = False
    for attempt in range(10):
        bull = finding.find_bull(game.grab(), field, sprites, stump)
        probe = free_end_spot(stump, [stump_box(stump)] + ([bull_box(bull)] if bull else []))
        if attempt == 0:
            game.move(*pictures.to_pixel(*probe))
            time.sleep(0.5)
            seen, _ = chain_to(probe)
            sc.expect(seen is not None and seen < 0.2,
                      "no chain follows the pointer before the stump is circled (%s of the line covered)"
                      % seen)
        roping.circle_stump(game, stump)
        game.move(*pictures.to_pixel(*probe))
        time.sleep(0.5)
        seen, shot = chain_to(probe)
        sc.log("circle %d round the stump: chain covers %s of the line to the pointer" % (attempt + 1, seen))
        if seen is not None and seen >= 0.8:
            tied = True
            break
    sc.require(tied, "circling the stump ties a chain that follows the pointer", shot)
    sc.keep(shot, "chain-tied")

    roped, shot, attempts = rope_the_bull(sc, game, field, sprites, stump)
    sc.require(roped is not None, "circling the bull with the chain ropes it (%d circles)" % attempts, shot)
    path = sc.keep(shot, "roped")
    sc.log("the roped bull: %s at world (%.2f, %.2f), match %.1f" % (
        roped.template.name, roped.x, roped.y, roped.score))
    upright = finding.best_match([sprites.fine[t.name] for t in sprites.bulls], shot,
                                  (roped.px, roped.py), 4, 1)
    sc.expect(roped.turned and upright[0] > roped.score + 15,
              "the roped bull hangs upside down (turned match %.1f, best upright %.1f)"
              % (roped.score, upright[0]), shot)
    end = rope_end(roped)
    hidden = [stump_box(stump), bull_box(roped)]
    seen = roping.chain_seen(shot, field, stump, end, hidden)
    sc.expect(seen is not None and seen >= 0.8,
              "the chain runs from the stump to the bull (%s of the line covered)" % seen, shot)

    shot = game.wait_for(lambda s: lettering.amount(s, BANNER_BOX) > 300, 20)
    sc.require(shot is not None, "the level banner shows after the bull is roped", game.grab())
    sc.keep(shot, "level-banner")
    expect_text(sc, lettering.Reader(sc.data), shot, BANNER_ORIGIN, BANNER_BOX, "level 2",
                ["level 1", "level 3", "level 12"])

    def next_level(s):
        if lettering.amount(s, BANNER_BOX) > 0:
            return None
        new_stump = finding.find_stump(s, field, sprites)
        if new_stump is None:
            return None
        new_bull = finding.find_bull(s, field, sprites, new_stump)
        if new_bull is None:
            return None
        return new_stump, new_bull

    shot, found = find_until(game, next_level, 60)
    sc.require(found is not None, "after the banner a new stump and bull stand on the field", shot)
    sc.keep(shot, "next-level")
    new_stump, new_bull = found
    sc.log("new stump at world (%g, %g), new bull at (%.2f, %.2f)" % (new_stump + (new_bull.x, new_bull.y)))
    sc.expect(not new_bull.turned, "the new bull stands upright", shot)
    sc.expect(new_stump != stump or math.hypot(new_bull.x - roped.x, new_bull.y - roped.y) > 1,
              "the new stump and bull stand elsewhere", shot)
    hidden = [stump_box(new_stump), bull_box(new_bull)]
    seen = roping.chain_seen(shot, field, stump, end, hidden)
    sc.expect(seen is None or seen < 0.2, "the chain is gone (%s of its old line covered)" % seen, shot)

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")
    sc.log("the roped bull on its chain: " + path)


def free_end_spot(stump, hidden):
    """A point 15 units from the stump, inside the field, whose line from
    the stump is least hidden by the bull."""
    best = None
    for angle in range(0, 360, 30):
        x = stump[0] + 15 * math.cos(math.radians(angle))
        y = stump[1] + 15 * math.sin(math.radians(angle))
        if not (-48 < x < 48 and 2 < y < 73):
            continue
        seen = visible_length(stump, (x, y), hidden)
        if best is None or seen > best[0]:
            best = (seen, (x, y))
    return best[1]


def rope_the_bull(sc, game, field, sprites, stump):
    """Circles the running bull, aiming where its straight run takes it,
    until it hangs on the chain. Returns (sighting of the roped bull, shot,
    circles made)."""
    track = roping.Track()
    attempts = 0
    deadline = time.monotonic() + 120
    shot = None
    while time.monotonic() < deadline and game.running():
        when = time.monotonic()
        shot = game.grab()
        bull = finding.find_bull(shot, field, sprites, stump)
        if bull is None:
            track.forget()
            continue
        if bull.turned:
            return bull, shot, attempts
        track.add(when, bull)
        # The circle's motion events reach the game a few hundredths of a
        # second after they are aimed.
        predicted = track.predict(time.monotonic() + 0.03)
        if predicted is None:
            continue
        # Leave some chain in sight between the stump and the bull.
        hidden = [stump_box(stump), (predicted[0], predicted[1] + 2.0, 15.5, 12.0)]
        if visible_length(stump, predicted, hidden) < 6:
            continue
        points = roping.aim_at_bull(predicted)
        if points is None:
            continue
        game.sweep(points)
        attempts += 1
        sc.log("circle %d round the bull, aimed at world (%.2f, %.2f)" % ((attempts,) + predicted))
        time.sleep(0.3)
        track.forget()
    return None, shot, attempts


if __name__ == "__main__":
    Scenario("roping").run(play)
