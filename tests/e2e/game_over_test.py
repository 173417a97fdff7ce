"""Nobody ropes the first bull of the real game: it dashes 17 times, from 30
up to 190 units a second, then runs off the field; "game over" and "0 roped"
show, with no best-score line under them (there is no best yet), and a click
ends the game with status 0.

The 17 dashes between random points of the field take about 7 seconds of
game time; the game's clock runs four times faster than real time here, so
the bull escapes within a few seconds."""
import time

import finding
import lettering
import pictures
from scenario import Scenario, clock, expect_text, walk_into_play

FAST_CLOCK = clock(4)
ESCAPE_TIMEOUT = 90


def play(sc):
    field = pictures.Field(sc.data)
    sprites = finding.Sprites(sc.data)
    reader = lettering.Reader(sc.data)
    game = sc.launch(faketime=FAST_CLOCK)
    shot = walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                          pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    sc.expect(lettering.amount(shot, (0, 0, 800, 600)) == 0, "play starts with no lettering", shot)
    # The pointer stays still: play is by motion alone, so nobody ropes.
    started = time.monotonic()
    over, tally = lettering.shown(lettering.GAME_OVER), lettering.shown(lettering.TALLY)
    shot = game.wait_for(lambda s: over(s) and tally(s), ESCAPE_TIMEOUT)
    sc.require(shot is not None, "the bull escapes and the game-over lettering shows", game.grab())
    sc.log("game over after %.1f s of real time" % (time.monotonic() - started))
    sc.keep(shot, "game-over")
    expect_text(sc, reader, shot, lettering.GAME_OVER, "game over", ["level 2", "0 roped"])
    expect_text(sc, reader, shot, lettering.TALLY, "0 roped", ["1 roped", "2 roped", "8 roped"])
    sc.expect(not lettering.shown(lettering.BEST, 100)(shot),
              "a first game that roped nothing shows no best line", shot)
    # The escaped bull stands near x = 80 or -80, off the field.
    bull = finding.find_bull(shot, field, sprites, finding.find_stump(shot, field, sprites))
    sc.expect(bull is None, "the bull has run off the field", shot)

    time.sleep(0.5)
    sc.expect(game.running() and over(game.grab()),
              "the game-over screen stays until the player clicks")
    game.click()
    sc.expect(game.wait_exit(20) == 0, "a click after the game is over ends the game with status 0")


if __name__ == "__main__":
    Scenario("game-over").run(play)
