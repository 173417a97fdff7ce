"""The scripted player ropes the first bull of the real game: finds the
stump and the running bull on screen, circles the stump to tie the chain,
circles the bull with it, sees the bull hang upside down on the chain, the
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


def play(sc):
    field = pictures.Field(sc.data)
    sprites = finding.Sprites(sc.data)
    game = sc.launch(faketime=SLOW_CLOCK)
    eyes = roping.Eyes(game, field, sprites)
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)

    # The stump shows as soon as the bull is not running over it.
    shot, eyes.stump = game.look_for(lambda s: finding.find_stump(s, field, sprites), 60)
    sc.require(eyes.stump is not None, "the stump is found on the field", shot)
    sc.log("stump at world (%g, %g)" % eyes.stump)
    stump = eyes.stump

    # At a tenth of its speed the first bull still runs 3 units a second or more.
    run = roping.bull_run(eyes)
    sc.expect(run is not None and run > 1.5,
              "the bull runs: %s units in a second" % ("unseen" if run is None else "%.1f" % run))

    bull = eyes.bull(game.grab())
    probe = roping.free_end_spot(stump, [roping.stump_box(stump)] + ([roping.sighted_box(bull)] if bull else []))
    game.move(*pictures.to_pixel(*probe))
    time.sleep(0.5)
    seen, _ = eyes.chain_to(probe)
    sc.expect(seen is not None and seen < 0.2,
              "before the stump is circled no chain follows the pointer (%s of the line covered)" % seen)

    tied, shot, _ = roping.tie_chain(eyes, sc.log)
    sc.require(tied, "circling the stump ties a chain to it that follows the pointer", shot)
    sc.keep(shot, "chain-tied")

    banner = lettering.shown(lettering.BANNER)
    shot, roped, circles = roping.rope_bull(eyes, sc.log, banner)
    sc.require(shot is not None, "circling the bull with the chain ropes it (%d circles)" % circles, game.grab())
    path = sc.keep(shot, "roped")
    sc.require(roped is not None, "the roped bull is seen where it stopped", shot)
    sc.log("the roped bull: %s at world (%.2f, %.2f), match %.1f"
           % (roped.template.name, roped.x, roped.y, roped.score))
    upright = finding.best_match([sprites.fine[t.name] for t in sprites.bulls], shot, (roped.px, roped.py), 4, 1)
    sc.expect(roped.turned and upright[0] > roped.score + 15,
              "the roped bull hangs upside down (turned match %.1f, best upright %.1f)"
              % (roped.score, upright[0]), shot)
    end = roping.rope_end(roped)
    seen = roping.chain_seen(shot, field, stump, end, [roping.stump_box(stump), roping.sighted_box(roped)])
    sc.expect(seen is not None and seen >= 0.8,
              "the chain runs from the stump to the bull (%s of the line covered)" % seen, shot)

    shot = game.wait_for(banner, 20)
    sc.require(shot is not None, "the level banner shows after the bull is roped", game.grab())
    sc.keep(shot, "level-banner")
    expect_text(sc, lettering.Reader(sc.data), shot, lettering.BANNER, "level 2",
                ["level 1", "level 3", "level 12"])

    def next_level(s):
        if lettering.amount(s, lettering.BANNER[1]) > 0:
            return None
        new_stump = finding.find_stump(s, field, sprites)
        new_bull = new_stump and finding.find_bull(s, field, sprites, new_stump)
        return (new_stump, new_bull) if new_bull else None

    # The banner stays 1.5 s of game time: 15 s here.
    shot, found = game.look_for(next_level, 60)
    sc.require(found is not None, "after the banner a new stump and bull stand on the field", shot)
    sc.keep(shot, "next-level")
    new_stump, new_bull = found
    sc.log("new stump at world (%g, %g), new bull at (%.2f, %.2f)" % (new_stump + (new_bull.x, new_bull.y)))
    sc.expect(not new_bull.turned, "the new bull stands upright", shot)
    sc.expect(new_stump != stump or math.hypot(new_bull.x - roped.x, new_bull.y - roped.y) > 1,
              "the new stump and bull stand elsewhere", shot)
    seen = roping.chain_seen(shot, field, stump, end, [roping.stump_box(new_stump), roping.sighted_box(new_bull)])
    sc.expect(seen is None or seen < 0.2, "the chain is gone (%s of its old line covered)" % seen, shot)

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")
    sc.log("the roped bull on its chain: " + path)


if __name__ == "__main__":
    Scenario("roping").run(play)
