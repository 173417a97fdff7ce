"""The scripted player ropes the first bull of the real game, aiming from the
game's trace: the bull runs; before the stump is circled no chain follows
the pointer; circling the stump ties a chain drawn from it to the pointer;
circling the bull with it ropes it, drawn upside down with the chain from
the stump to it; the "level 2" banner; then a new stump and bull and no
chain.

The game's clock runs at a tenth of real time: the bull runs ten times
slower and the gesture window lasts ten times longer, so that the circles
still reach the bull where they were aimed on a busy machine."""
import math

import finding
import lettering
import pictures
import roping
from scenario import SCREEN_TIMEOUT, Scenario, clock, expect_text, walk_into_play
from trace_player import TracePlayer

SLOW_CLOCK = clock(0.1)
# At a tenth of real time the first dashes run at 30 units a second of the
# game's time or more.
LEAST_SPEED = 15.0
CHAIN_IN_SIGHT = 8  # units of chain beside the stump and the roped bull, to see it by


def path_per_second(frames):
    """Units the bull ran per second of the game's time over the frames."""
    run = sum(math.hypot(b["bull"][0] - a["bull"][0], b["bull"][1] - a["bull"][1])
              for a, b in zip(frames, frames[1:]))
    seconds = (frames[-1]["clock"] - frames[0]["clock"]) / 1000.0
    return run / seconds if seconds > 0 else 0.0


def clear_sight(player, frame, least=6):
    """Whether the line from the stump to a free end spot leaves `least`
    points clear of the stump and the bull."""
    spot = roping.free_end_spot(player, frame)
    return spot is not None and len(roping.clear_of(roping.line_points(frame["stump"], spot),
                                                    roping.things_in(frame))) >= least


def chain_to_pointer(sc, game, field, player, tries=20):
    """(share of the line from the stump to the free end spot drawn, the
    shot): the pointer held there while the bull leaves the line in sight."""
    seen, shot = None, game.grab()
    for _ in range(tries):
        frame = player.frame(lambda f: clear_sight(player, f))
        spot = roping.free_end_spot(player, frame)
        at = player.pointer_at(*player.to_view(*spot))
        shot = game.grab()
        now = player.latest()
        seen = roping.chain_seen(shot, field, player, now["stump"], at, roping.things_in(now))
        if seen is not None:
            return seen, shot
    return seen, shot


def play(sc):
    field = pictures.Field(sc.data)
    sprites = finding.Sprites(sc.data)
    game = sc.launch(faketime=SLOW_CLOCK)
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    player = TracePlayer(game)
    player.learn_field()
    sc.log("the field: %.2f view pixels a unit across, %.2f up; edges %s"
           % (player.scale[0], player.scale[1], player.edges))
    frames = [player.frame()]
    while frames[-1]["clock"] - frames[0]["clock"] < 300:
        frames.append(player.frame())
    stump = frames[-1]["stump"]
    sc.log("stump at world (%g, %g)" % stump)
    run = path_per_second(frames)
    sc.expect(run > LEAST_SPEED, "the bull runs: %.1f units a second of the game's time" % run)

    seen, shot = chain_to_pointer(sc, game, field, player)
    sc.expect(not player.latest()["tied"] and seen is not None and seen < 0.2,
              "before the stump is circled no chain follows the pointer (%s of the line drawn)"
              % seen, shot)

    sc.require(player.tie(), "circling the stump ties the chain to it (the trace says so)")
    seen, shot = chain_to_pointer(sc, game, field, player)
    sc.expect(seen is not None and seen >= 0.8,
              "the chain is drawn from the stump to the pointer (%s of the line)" % seen, shot)
    sc.keep(shot, "chain-tied")

    # Roped where some of the chain shows beside the stump and the bull.
    roped = player.rope(where=lambda stump, bull: len(roping.clear_of(
        roping.line_points(stump, bull), [(stump, roping.STUMP_HALF), (bull, roping.BULL_HALF)]))
        >= CHAIN_IN_SIGHT)
    sc.require(roped, "circling the bull with the chain ropes it (%d circles, the last %.3f s "
               "of the game's time on their way)" % (player.circles, player.lag))
    frame = player.latest()
    shot = game.grab()
    path = sc.keep(shot, "roped")
    sc.log("the roped bull at world (%.2f, %.2f)" % frame["bull"])
    turned, upright = roping.bull_pose(shot, sprites, player, frame)
    sc.expect(turned + 15 < upright,
              "the roped bull is drawn upside down (turned match %.1f, best upright %.1f)"
              % (turned, upright), shot)
    seen, end = roping.roped_chain(shot, field, player, frame)
    sc.expect(seen is not None and seen >= 0.8,
              "the chain is drawn from the stump to the bull (%s of the line to %s)" % (seen, end),
              shot)

    banner = player.wait_screen("level-complete", SCREEN_TIMEOUT)
    sc.require(banner["level"] == 2 and banner["roped"] == 1,
               "the level is complete: level %d announced, %d roped"
               % (banner["level"], banner["roped"]))
    shot = game.wait_for(lettering.shown(lettering.BANNER), SCREEN_TIMEOUT)
    sc.require(shot is not None, "the level banner shows after the bull is roped", game.grab())
    sc.keep(shot, "level-banner")
    expect_text(sc, lettering.Reader(sc.data), shot, lettering.BANNER, "level 2",
                ["level 1", "level 3", "level 12"])

    # The banner stays 1.5 s of game time: 15 s here.
    new = player.wait_screen("playing", 60)
    sc.log("new stump at world (%g, %g), new bull at (%.2f, %.2f)" % (new["stump"] + new["bull"]))
    sc.expect(not new["bull-roped"] and not new["tied"],
              "after the banner the new bull runs free and no chain is tied")
    sc.expect(new["stump"] != stump or math.hypot(new["bull"][0] - frame["bull"][0],
                                                  new["bull"][1] - frame["bull"][1]) > 1,
              "the new stump and bull stand elsewhere")
    shot = game.wait_for(lambda s: lettering.amount(s, lettering.BANNER[1]) == 0, SCREEN_TIMEOUT)
    sc.require(shot is not None, "the banner goes", game.grab())
    now = player.latest()
    seen = roping.chain_seen(shot, field, player, stump, end or frame["bull"], roping.things_in(now))
    sc.expect(seen is None or seen < 0.2, "no chain is drawn (%s of its old line)" % seen, shot)
    sc.keep(shot, "next-level")
    # The new bull runs: a picture of it between two frames of the trace.
    before = player.latest()
    shot = game.grab()
    after = player.frame()
    turned, upright = roping.bull_pose(shot, sprites, player, before, after)
    sc.expect(upright < turned, "the new bull is drawn upright (upright match %.1f, best turned "
              "%.1f)" % (upright, turned), shot)

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")
    sc.log("the roped bull on its chain: " + path)


if __name__ == "__main__":
    Scenario("roping").run(play)
