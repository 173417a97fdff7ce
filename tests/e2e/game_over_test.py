"""Nobody ropes the first bull of the real game: it dashes 17 times, from 30
up to 190 units a second, then runs off the field; "game over" and "0 roped"
show, and a click ends the game with status 0.

The 17 dashes between random points of the field add up to some 5 to 10
seconds of game time; the game's clock runs four times faster than real
time here, so the bull escapes within a few seconds."""
import time

import finding
import lettering
import pictures
from scenario import Scenario, clock, expect_text, walk_into_play

FAST_CLOCK = clock(4)
ESCAPE_TIMEOUT = 90
# "game over" stands at world (-35, 35), window (120, 320); "%i roped" at
# world (-35, 10), window (120, 520).
OVER_ORIGIN, OVER_BOX = (120, 320), (100, 130, 800, 380)
ROPED_ORIGIN, ROPED_BOX = (120, 520), (100, 370, 800, 600)


def play(sc):
    field = pictures.Field(sc.data)
    sprites = finding.Sprites(sc.data)
    reader = lettering.Reader(sc.data)
    game = sc.launch(clock=FAST_CLOCK)
    shot = walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                          pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    sc.expect(lettering.amount(shot, (0, 0, 800, 600)) == 0, "play starts with no lettering", shot)
    # Keep the pointer still, away from the field's middle: play is by motion alone.
    started = time.monotonic()
    shot = game.wait_for(lambda s: lettering.amount(s, OVER_BOX) > 300
                         and lettering.amount(s, ROPED_BOX) > 300, ESCAPE_TIMEOUT)
    sc.require(shot is not None, "the bull escapes and the game-over lettering shows", game.grab())
    sc.log("game over after %.1f s of real time" % (time.monotonic() - started))
    sc.keep(shot, "game-over")
    expect_text(sc, reader, shot, OVER_ORIGIN, OVER_BOX, "game over", ["level 2", "gate over"])
    expect_text(sc, reader, shot, ROPED_ORIGIN, ROPED_BOX, "0 roped", ["1 roped", "2 roped", "8 roped"])
    # The escaped bull stands near x = 80 or -80, off the field.
    bull = finding.find_bull(shot, field, sprites, finding.find_stump(shot, field, sprites))
    sc.expect(bull is None, "the bull has run off the field", shot)

    time.sleep(0.5)
    sc.expect(game.running() and lettering.amount(game.grab(), OVER_BOX) > 300,
              "the game-over screen stays until the player clicks")
    game.click()
    sc.expect(game.wait_exit(20) == 0, "a click after the game is over ends the game with status 0")


if __name__ == "__main__":
    Scenario("game-over").run(play)
