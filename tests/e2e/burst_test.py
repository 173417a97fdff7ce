"""A circle round the stump sent as one unpaced burst of pointer motions, as
a fast mouse sends them: dozens reach the game between two of its frames.
At the game's own speed the burst ties the chain, since the gesture window
counts each frame's time once however many motions the frame brings. Where
the stump is and whether the chain is tied come from the game's trace."""
import math

import pictures
import roping_test
from scenario import SCREEN_TIMEOUT, Scenario, walk_into_play
from trace_player import STUMP_REACH, TracePlayer

TURN = 48     # motions per turn round the stump


def burst_circle(player, stump):
    """View pixels of two turns round the stump, TURN motions each, every
    one a pixel or more from the last."""
    points = []
    for i in range(2 * TURN):
        angle = math.pi / 4 + 2 * math.pi * i / TURN
        points.append(player.to_view(stump[0] + STUMP_REACH * math.cos(angle),
                                     stump[1] + STUMP_REACH * math.sin(angle)))
    return points


def play(sc):
    field = pictures.Field(sc.data)
    # The game's own clock: the window is 0.2 s of real time here.
    game = sc.launch()
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    player = TracePlayer(game)
    player.learn_field()
    frame = player.latest()
    stump = frame["stump"]
    sc.log("stump at world (%g, %g)" % stump)

    points = burst_circle(player, stump)
    game.sweep(points)
    # The bull runs at full speed here: when it stood by the stump, the same
    # burst circled it too and roped it with the chain just tied, and the
    # level banner shows instead (the chain is gone after it).
    done = player.trace.wait_for(lambda f: f["tied"] or f["roped"] > frame["roped"]
                                 or f["screen"] != "playing", SCREEN_TIMEOUT, game.running)
    sc.log("%d motions sent at once; then the trace says: %s" % (len(points), done))
    roped = done is not None and done["roped"] > frame["roped"]
    if roped:
        sc.log("the burst also circled the bull by the stump: the game counts it roped")
    sc.expect(done is not None and (done["tied"] or roped),
              "one burst of %d motions round the stump ties the chain" % len(points))
    if done is not None and done["tied"] and not roped:
        seen, shot = roping_test.chain_to_pointer(sc, game, field, player)
        sc.expect(seen is not None and seen >= 0.8,
                  "the chain is drawn from the stump to the pointer (%s of the line)" % seen, shot)
    sc.keep(game.grab(), "burst-tied")

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")


if __name__ == "__main__":
    Scenario("burst").run(play)
