"""Nobody ropes the first bull of the real game: it dashes 17 times, from 30
up to 190 units a second, then runs off the field; "game over" and "0 roped"
show, with no best-score line under them (there is no best yet), and a click
ends the game with status 0.

The 17 dashes between random points of the field take about 7 seconds of
game time; the game's clock runs four times faster than real time here, so
the bull escapes within a few seconds. Where the bull is and which screen
shows come from the game's trace; the lettering from the picture."""
import time

import lettering
import pictures
from scenario import Scenario, clock, expect_text, walk_into_play
from trace_player import TracePlayer

FAST_CLOCK = clock(4)
ESCAPE_TIMEOUT = 90


def play(sc):
    field = pictures.Field(sc.data)
    reader = lettering.Reader(sc.data)
    game = sc.launch(faketime=FAST_CLOCK)
    shot = walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                          pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    sc.expect(lettering.amount(shot, (0, 0, 800, 600)) == 0, "play starts with no lettering", shot)
    # The pointer stays still: play is by motion alone, so nobody ropes.
    started = time.monotonic()
    player = TracePlayer(game)
    end = player.frame(lambda f: f["screen"] != "playing", ESCAPE_TIMEOUT)
    sc.require(end["screen"] == "game-over" and end["roped"] == 0 and end["escaping"],
               "the bull escapes: the game is over with none roped (%s)" % end)
    over, tally = lettering.shown(lettering.GAME_OVER), lettering.shown(lettering.TALLY)
    shot = game.wait_for(lambda s: over(s) and tally(s), ESCAPE_TIMEOUT)
    sc.require(shot is not None, "the bull escapes and the game-over lettering shows", game.grab())
    sc.log("game over after %.1f s of real time" % (time.monotonic() - started))
    sc.keep(shot, "game-over")
    expect_text(sc, reader, shot, lettering.GAME_OVER, "game over", ["level 2", "0 roped"])
    expect_text(sc, reader, shot, lettering.TALLY, "0 roped", ["1 roped", "2 roped", "8 roped"])
    sc.expect(not lettering.shown(lettering.BEST, 100)(shot),
              "a first game that roped nothing shows no best line", shot)
    # Where the field ends shows where the game holds the pointer: moved
    # now, once the game is over, it ropes nothing.
    player.learn_field()
    # The escape run ends a step short of its target far off the field's
    # side, by as much as a frame's run: the bull's centre is off the field.
    left, right, bottom, top = player.edges
    x, y = player.latest()["bull"]
    sc.expect(not left <= x <= right or not bottom <= y <= top,
              "the bull has run off the field: it stands at (%.1f, %.1f) of a field %s"
              % (x, y, player.edges), shot)

    # Two seconds of the game's time, half a second of real time, later.
    later = player.frame(lambda f: f["clock"] >= end["clock"] + 2000 or f["screen"] != "game-over")
    sc.expect(game.running() and later["screen"] == "game-over" and over(game.grab()),
              "the game-over screen stays until the player clicks")
    game.click()
    sc.expect(game.wait_exit(20) == 0, "a click after the game is over ends the game with status 0")


if __name__ == "__main__":
    Scenario("game-over").run(play)
