"""The Pause key in the real game, pressed and let go at once as a player
taps it (`xdotool key Pause`, through the X server's keyboard, the pointer
in the window so that it has the focus): each press pauses or goes on,
ten times of ten each way, by the game's trace."""
import pictures
from player import xdotool
from scenario import SCREEN_TIMEOUT, Scenario, clock, walk_into_play

PRESSES = 10


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    field = pictures.Field(sc.data)
    game = sc.launch(faketime=clock(0.1))
    walk_into_play(sc, title, instructions, field.shows)
    pauses = goes_on = 0
    for press in range(1, PRESSES + 1):
        xdotool("key", "Pause")
        if game.trace.wait_for(lambda f: f["paused"], SCREEN_TIMEOUT, game.running) is None:
            break
        pauses += 1
        xdotool("key", "Pause")
        if game.trace.wait_for(lambda f: not f["paused"], SCREEN_TIMEOUT, game.running) is None:
            break
        goes_on += 1
    sc.expect(pauses == PRESSES, "Pause pauses, %d times of %d" % (pauses, PRESSES), game.grab())
    sc.expect(goes_on == PRESSES, "Pause again goes on, %d times of %d" % (goes_on, PRESSES),
              game.grab())
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game")


if __name__ == "__main__":
    Scenario("pause-key").run(play)
