"""What a page shows where the desktop program would end: after Escape a
clear end with nothing left running and a button that loads the game
anew; a missing font told on the page with the desktop's message (less its
"stampedo:" prefix); missing music leaving the game playable and silent."""
import json
import time

import pictures
from scenario import SCREEN_TIMEOUT, START_TIMEOUT, shows
from web_scenario import PANEL, WebScenario

FONT_MESSAGE = ("the font /fonts/handwriting.ttf (no such file) cannot be used: "
                "FT_New_Face failed (there is probably a problem with your font file)")


def without(path):
    """Page script that takes a file out of the game's data before it starts."""
    return "window.Module.onRuntimeInitialized = () => FS.unlink(%s);" % json.dumps(path)


def keep_page(sc, game, label):
    path = "%s/%s.png" % (sc.artefacts, label)
    with open(path, "wb") as f:
        f.write(game.grab_page())
    sc.log("screenshot: " + path)


def escape_ends(sc):
    game = sc.launch()
    game.wait_window(START_TIMEOUT)
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title screen shows")
    game.move(400, 300)
    game.click()
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")
    panel = json.loads(game.page(PANEL))
    sc.expect(panel["shown"] and panel["title"] == "Thanks for playing"
              and panel["button"] == "Play again",
              "the page shows the end and offers to play again: %s" % panel)
    sc.expect(game.page("document.activeElement && document.activeElement.id") == "panel-button",
              "the focus is on the button, for Enter or Space to play again")
    keep_page(sc, game, "ended")
    frames = game.page("Module.frames")
    time.sleep(1)
    sc.expect(game.page("Module.frames") == frames, "no frame is drawn after the end")
    sc.expect(game.page("Module.gameAudio.context.state") == "closed", "the audio output is closed")
    errors = game.error_output()
    sc.expect(errors == "", "nothing is written on the error stream: %r" % errors)

    # Play again: the page loads anew and the title screen shows.
    game.page("document.getElementById('panel-button').click()")
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline and game.page("typeof Module === 'undefined' || !Module.frames"
                                                    " || !!Module.ended"):
        time.sleep(0.1)
    sc.expect(game.wait_for(shows(title), SCREEN_TIMEOUT) is not None,
              "after Play again the title screen shows anew", game.grab())
    game.stop()


def no_font(sc):
    game = sc.launch(before=without("/fonts/handwriting.ttf"))
    sc.expect(game.wait_exit(START_TIMEOUT) == 1, "without a font the game ends with status 1")
    panel = json.loads(game.page(PANEL))
    sc.expect(panel["shown"] and panel["text"] == FONT_MESSAGE,
              "the page tells why: %s" % panel)
    keep_page(sc, game, "no-font")
    errors = game.error_output()
    sc.expect(errors == "stampedo: " + FONT_MESSAGE + "\n",
              "the error stream has the desktop's line: %r" % errors)
    game.stop()


def no_music(sc):
    game = sc.launch(before=without("/audio/backgroundmusic.mp3"))
    game.wait_window(START_TIMEOUT)
    game.move(400, 300)
    game.click()
    shot = game.wait_for(shows(pictures.screen_picture(sc.data, "instructions.png")), SCREEN_TIMEOUT)
    sc.expect(shot is not None, "without the music the game goes on to the instructions", game.grab())
    sc.expect(game.page("Module.gameAudio.playing") == 0, "no music plays")
    errors = game.error_output()
    sc.expect(errors == "", "and nothing is said about it: %r" % errors)
    game.stop()


def play(sc):
    escape_ends(sc)
    no_font(sc)
    no_music(sc)


if __name__ == "__main__":
    WebScenario("end").run(play)
