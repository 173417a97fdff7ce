"""The real game's screens as a player clicks through them: the title
picture, the instructions after a press, the flickering field after a
second press, each screen change on its own press; keys other than Escape
do nothing, and Escape ends the game from play with status 0."""
import time

import pictures
from scenario import SCREEN_MATCH, SCREEN_TIMEOUT, START_TIMEOUT, Scenario, clock, shows

OTHER_KEYS = ["a", "space", "Return", "Left", "F1"]
# At a tenth of real time the first bull cannot escape while the field is
# looked at, and a flicker interval (up to a quarter second) lasts 2.5 s.
SLOW_CLOCK = clock(0.1)
FLICKER_TIMEOUT = 30


def stays(game, check, seconds=0.5):
    """The screen still passes the check after a while, and the game runs."""
    time.sleep(seconds)
    return game.running() and check(game.grab())


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    field = pictures.Field(sc.data)
    game = sc.launch(faketime=SLOW_CLOCK)
    game.wait_window(START_TIMEOUT)
    shot = game.wait_for(shows(title), START_TIMEOUT)
    sc.require(shot is not None, "the title screen shows", game.grab())
    sc.keep(shot, "title")
    sc.log("title: mean difference %.2f from titlescreen.png" % pictures.mean_difference(shot, title))
    # The picture is scaled to a power-of-two texture and filtered on its way
    # to the screen, hence a tolerance; the other screens are far off it.
    sc.expect(pictures.mean_difference(shot, instructions) > 3 * SCREEN_MATCH,
              "the title screen is not the instructions")

    game.move(400, 300)
    for key in OTHER_KEYS:
        game.key(key)
    sc.expect(stays(game, shows(title)), "other keys leave the title screen as it is")

    # Each screen change takes a press of its own; releases change nothing.
    game.press()
    shot = game.wait_for(shows(instructions), SCREEN_TIMEOUT)
    sc.require(shot is not None, "a press shows the instructions", game.grab())
    sc.keep(shot, "instructions")
    sc.log("instructions: mean difference %.2f from instructions.png"
           % pictures.mean_difference(shot, instructions))
    sc.expect(stays(game, shows(instructions)), "holding the button keeps the instructions")
    game.release()
    sc.expect(stays(game, shows(instructions)), "the release keeps the instructions")

    game.press()
    shot = game.wait_for(field.shows, SCREEN_TIMEOUT)
    sc.require(shot is not None, "a second press starts play on the field", game.grab())
    sc.keep(shot, "field")
    difference, covered = field.match(shot)
    sc.log("field: mean difference %.2f from the background outside the %.0f%% "
           "the stump and the bull cover" % (difference, 100 * covered))
    game.release()
    sc.expect(stays(game, field.shows, 0.2), "the release keeps the game in play")

    # The field flickers: both background pictures take turns.
    seen = set()
    deadline = time.monotonic() + FLICKER_TIMEOUT
    while len(seen) < 2 and time.monotonic() < deadline:
        shot = game.grab()
        seen.add(field.which(shot, field.objects(shot)))
        time.sleep(0.05)
    sc.expect(seen == {0, 1}, "the field flickers between background.png and background2.png "
              "(seen: %s)" % sorted(seen))

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape in play ends the game with status 0")
    errors = game.error_output()
    sc.expect(errors == "", "nothing is printed on stderr: %r" % errors[-500:])


if __name__ == "__main__":
    Scenario("screens").run(play)
