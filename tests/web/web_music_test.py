"""The music in the browser: the output runs once the player has clicked,
the analyser between the music and the output shows a level, the decoded
track the page loops is exactly the desktop's loop, 32.000 s at 44100 Hz,
looped whole, and the music still plays after the track's length."""
import time

import pictures
from scenario import SCREEN_TIMEOUT, START_TIMEOUT, shows
from web_scenario import LEVEL, WebScenario, audio_script

LOOP_FRAMES = 32 * 44100

AUDIO = audio_script("""
    state: audio.context.state, time: audio.context.currentTime,
    frames: stream && stream.buffer ? stream.buffer.length : null,
    rate: stream && stream.buffer ? stream.buffer.sampleRate : null,
    loop: stream && stream.source ? stream.source.loop : null,
    loopStart: stream && stream.source ? stream.source.loopStart : null,
    loopEnd: stream && stream.source ? stream.source.loopEnd : null,
    playing: !!(stream && stream.source)""")


def play(sc):
    import json
    game = sc.launch()
    audio = lambda: json.loads(game.page(AUDIO))
    game.wait_window(START_TIMEOUT)
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title screen shows")
    sc.log("before the first click the output is %s" % audio()["state"])

    game.move(400, 300)
    game.click()
    shot = game.wait_for(shows(pictures.screen_picture(sc.data, "instructions.png")), SCREEN_TIMEOUT)
    sc.require(shot is not None, "a click shows the instructions", game.grab())
    deadline = time.monotonic() + 20
    now = audio()
    while time.monotonic() < deadline and not (now["state"] == "running" and now["level"] > LEVEL):
        time.sleep(0.1)
        now = audio()
    sc.require(now["state"] == "running" and now["level"] > LEVEL,
               "after the first click the music plays: output %s, level %.3f"
               % (now["state"], now["level"]))
    sc.expect(now["frames"] == LOOP_FRAMES and now["rate"] == 44100,
              "the decoded track is 32.000 s at 44100 Hz (%s frames at %s Hz)"
              % (now["frames"], now["rate"]))
    sc.expect(now["loop"] is True and now["loopStart"] == 0 and now["loopEnd"] == 0,
              "the whole track loops (loop %s, from %s to %s, 0 being its ends)"
              % (now["loop"], now["loopStart"], now["loopEnd"]))
    with open(sc.artefacts + "/playing-page.png", "wb") as f:
        f.write(game.grab_page())

    # The output's clock runs from the music's start: wait past one track.
    started = now["time"]
    while now["time"] - started < 33 and time.monotonic() < deadline + 60:
        time.sleep(0.5)
        now = audio()
    levels = []
    for _ in range(10):
        levels.append(audio()["level"])
        time.sleep(0.1)
    sc.expect(now["time"] - started >= 33 and now["playing"] and max(levels) > LEVEL,
              "%.1f s later the music still plays: level up to %.3f"
              % (now["time"] - started, max(levels)))

    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")
    sc.expect(audio()["state"] == "closed", "the game's end closes the audio output")


if __name__ == "__main__":
    WebScenario("music").run(play)
