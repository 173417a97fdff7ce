"""A circle round the stump sent as one unpaced burst of pointer motions, as
a fast mouse sends them: dozens reach the game between two of its frames.
At the game's own speed the burst ties the chain, since the gesture window
counts each frame's time once however many motions the frame brings."""
import math
import time

import finding
import lettering
import pictures
import roping
from scenario import Scenario, walk_into_play

TURN = 48     # motions per turn round the stump
REACH = 4.0   # units from the stump's centre


def burst_circle(stump):
    """Window pixels of two turns round the stump, TURN motions each, every
    one a pixel or more from the last."""
    points = []
    for i in range(2 * TURN):
        angle = math.pi / 4 + 2 * math.pi * i / TURN
        points.append(pictures.to_pixel(stump[0] + REACH * math.cos(angle),
                                        stump[1] + REACH * math.sin(angle)))
    return points


def play(sc):
    field = pictures.Field(sc.data)
    sprites = finding.Sprites(sc.data)
    # The game's own clock: the window is 0.2 s of real time here.
    game = sc.launch()
    eyes = roping.Eyes(game, field, sprites)
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)

    shot, eyes.stump = game.look_for(lambda s: finding.find_stump(s, field, sprites), 30)
    sc.require(eyes.stump is not None, "the stump is found on the field", shot)
    stump = eyes.stump
    sc.log("stump at world (%g, %g)" % stump)
    bull = eyes.bull(game.grab())
    probe = roping.free_end_spot(stump, [roping.stump_box(stump)] + ([roping.sighted_box(bull)] if bull else []))

    points = burst_circle(stump)
    started = time.monotonic()
    game.sweep(points)
    sent = time.monotonic() - started
    sc.log("%d motions sent in %.3f s" % (len(points), sent))
    game.move(*pictures.to_pixel(*probe))
    # A busy machine may take a while to draw the chain at the pointer. The
    # bull runs at full speed here: when it stood by the stump, the same burst
    # circled it too and roped it with the chain just tied, and the level
    # banner shows instead (the rope is gone after it). The banner lasts
    # 1.5 s: a machine slow enough to miss it may next see the second bull's
    # escape, and the game over counting the first one roped.
    reader = lettering.Reader(sc.data)
    deadline = time.monotonic() + 10
    roped = False
    while True:
        time.sleep(0.3)
        seen, shot = eyes.chain_to(probe)
        if seen is not None and seen >= 0.8:
            break
        if lettering.shown(lettering.BANNER)(shot):
            line = reader.read(shot, lettering.BANNER, ["level 2", "game over"])[0][1]
            roped = line == "level 2" or reader.read(
                shot, lettering.TALLY, ["1 roped", "0 roped"])[0][1] == "1 roped"
            break
        if time.monotonic() > deadline:
            break
    if roped:
        sc.log("the burst also circled the bull by the stump: the level banner or the tally says so")
    sc.expect(roped or (seen is not None and seen >= 0.8),
              "one burst of %d motions round the stump ties the chain (%s of the line to the pointer covered)"
              % (len(points), seen), shot)
    sc.keep(shot, "burst-tied")

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")


if __name__ == "__main__":
    Scenario("burst").run(play)
