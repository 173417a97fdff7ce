"""The real game started from a data folder with a part missing:
  nofont      no fonts/: the one failure that stops the game; it says why on
              stderr, exactly, and exits with status 1
  nopictures  no images/: every picture is a blank white square, and the game
              still plays to the end: the bull escapes behind white squares
              and "game over" shows in black
  nomusic     no audio/: the game plays in silence, as ever
Except for the font, nothing is printed on stderr."""
import os
import shutil
import tempfile

import numpy

import lettering
import pictures
from scenario import START_TIMEOUT, Scenario, clock, expect_text, shows, walk_into_play

FONT_MESSAGE = "Stampedo: FT_New_Face failed (there is probably a problem with your font file)\n"
FAST_CLOCK = clock(4)


def partial_data(data, folders):
    """A temporary data folder with links to only some of the real folders."""
    place = tempfile.mkdtemp(prefix="stampedo-data-")
    for folder in folders:
        os.symlink(os.path.join(data, folder), os.path.join(place, folder))
    return place


def no_font(sc, data):
    game = sc.launch(data)
    status = game.wait_exit(START_TIMEOUT)
    sc.expect(status == 1, "without a font the game exits with status 1 (%s)" % status)
    errors = game.error_output()
    sc.expect(errors == FONT_MESSAGE, "it prints exactly %r on stderr: %r" % (FONT_MESSAGE, errors[-500:]))


def no_pictures(sc, data):
    blank = shows(numpy.full((pictures.HEIGHT, pictures.WIDTH, 3), 255, numpy.int16))
    game = sc.launch(data, faketime=FAST_CLOCK)
    game.wait_window(START_TIMEOUT)
    shot = game.wait_for(blank, START_TIMEOUT)
    sc.require(shot is not None, "the title screen shows blank white", game.grab())
    # Title, instructions and field all look alike now; only play moves the
    # bull on to its escape, which the game-over lettering then tells.
    game.move(400, 300)
    game.click()
    game.click()
    shot = game.wait_for(lettering.shown(lettering.GAME_OVER), 90)
    sc.require(shot is not None, "two presses reach play: the unseen bull escapes", game.grab())
    sc.keep(shot, "game-over")
    expect_text(sc, lettering.Reader(sc.data), shot, lettering.GAME_OVER, "game over", ["level 2", "0 roped"])
    left, top = lettering.GAME_OVER[1][:2]
    around = shot.copy()
    around[top:, left:] = 255
    sc.expect((around == 255).all(), "the field around the lettering is blank white", shot)
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")


def no_music(sc, data):
    field = pictures.Field(sc.data)
    game = sc.launch(data)
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), field.shows)
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")


# Each case: the data folders the game gets, and how it plays without the rest.
CASES = {"nofont": (["images", "audio"], no_font),
         "nopictures": (["fonts", "audio"], no_pictures),
         "nomusic": (["images", "fonts"], no_music)}


def play(sc):
    case = sc.arguments[0]
    sc.require(case in CASES, "a known case: %s" % ", ".join(CASES))
    folders, run = CASES[case]
    data = partial_data(sc.data, folders)
    try:
        run(sc, data)
        if case != "nofont":
            errors = sc.game.error_output()
            sc.expect(errors == "", "nothing is printed on stderr: %r" % errors[-500:])
    finally:
        shutil.rmtree(data)


if __name__ == "__main__":
    Scenario("failures", extra=["CASE"]).run(play)
