"""The player's choices in the real game: T on the title screen picks the
timing setting and the title letters it, M turns the music off, both kept
in the settings file for the next run; the instructions letter the keys;
P pauses play under "paused" and "P or click to go on" with the field
frozen, a click goes on; the game-over screen shows the best
score kept for the timing setting, and --timing picks one for a run only."""
import os
import tempfile
import time

import lettering
import pictures
from scenario import (START_TIMEOUT, SCREEN_TIMEOUT, Scenario, clock, expect_text, read_file, shows,
                      wait_until)

# Real time from a fixed date: the first bull escapes some 7 s into play.
CLOCK = clock(1)
ESCAPE_TIMEOUT = 90
TIMINGS = ["standard", "relaxed", "gentle", "unhurried"]


def title_reads(sc, game, title, title_reader, text):
    """The title screen comes to letter `text` (T takes a frame or so)."""
    others = ["%s timing" % t for t in TIMINGS if "%s timing" % t != text]
    line = lettering.title_timing(text)
    deadline = time.monotonic() + SCREEN_TIMEOUT
    shot = game.grab()
    while time.monotonic() < deadline:
        shot = game.grab()
        if shows(title)(shot) and lettering.shown(line, 100)(shot):
            (best, read), (runner_up, _) = title_reader.read(shot, line, [text] + others)[:2]
            if read == text and best >= 0.5 and best - runner_up >= 0.03:
                break
        time.sleep(0.2)
    expect_text(sc, title_reader, shot, line, text, others)


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    field = pictures.Field(sc.data)
    reader = lettering.Reader(sc.data)
    small = lettering.Reader(sc.data, lettering.BEST_EM)
    title_reader = lettering.Reader(sc.data, lettering.TITLE_TIMING_EM)
    home = tempfile.mkdtemp(prefix="stampedo-home-")
    environment = {"XDG_CONFIG_HOME": os.path.join(home, "config"),
                   "XDG_DATA_HOME": os.path.join(home, "data")}
    settings = os.path.join(home, "config", "stampedo", "settings")
    best = os.path.join(home, "data", "stampedo", "best-scores")
    os.makedirs(os.path.dirname(best))
    with open(best, "w") as f:
        f.write("stampedo best scores 1\ngentle 7\nstandard 12\n")

    game = sc.launch(faketime=CLOCK, environment=environment)
    game.wait_window(START_TIMEOUT)
    shot = game.wait_for(shows(title), START_TIMEOUT)
    sc.require(shot is not None, "the title screen shows, with no timing lettered", game.grab())
    sc.keep(shot, "title-standard")
    game.key("p")
    time.sleep(0.5)
    shot = game.grab()
    sc.expect(shows(title)(shot) and lettering.amount(shot, lettering.PAUSED[1]) == 0,
              "P does nothing on the title screen", shot)

    game.key("t")
    title_reads(sc, game, title, title_reader, "relaxed timing")
    sc.expect(wait_until(lambda: "timing = relaxed" in (read_file(settings) or "")),
              "T keeps the timing in the settings file")
    game.key("t")
    title_reads(sc, game, title, title_reader, "gentle timing")
    sc.keep(game.grab(), "title-gentle")
    game.key("m")
    sc.expect(wait_until(lambda: "music = off" in (read_file(settings) or "")),
              "M keeps the music off in the settings file")

    game.move(400, 300)
    game.click()
    shot = game.wait_for(shows(instructions), SCREEN_TIMEOUT)
    sc.require(shot is not None, "a press shows the instructions", game.grab())
    keys = "P pause, M music, T timing, F11 fullscreen, Escape quits"
    keys_line = lettering.keys(sc.data, keys)
    shot = game.wait_for(lettering.shown(keys_line, 100), SCREEN_TIMEOUT)
    sc.require(shot is not None, "the instructions letter a line of keys", game.grab())
    expect_text(sc, lettering.Reader(sc.data, lettering.KEYS_EM), shot, keys_line, keys,
                ["P pause, M music, T timing, F11 fullscreen", "Escape quits.",
                 "P or click to go on", "best 7, gentle timing"])
    sc.keep(shot, "instructions-keys")
    game.click()
    sc.require(game.wait_for(field.shows, SCREEN_TIMEOUT) is not None,
               "a second press starts play on the field", game.grab())
    game.key("p")
    shot = game.wait_for(lettering.shown(lettering.PAUSED), SCREEN_TIMEOUT)
    sc.require(shot is not None, "P pauses play under lettering", game.grab())
    expect_text(sc, reader, shot, lettering.PAUSED, "paused", ["level 2", "game over"])
    hint = "P or click to go on"
    expect_text(sc, small, shot, lettering.paused_hint(sc.data, hint), hint,
                ["tap to go on", "P to go on", "click to go on", "paused"])
    sc.keep(shot, "paused")
    time.sleep(1.5)
    later = game.grab()
    sc.expect(pictures.mean_difference(shot, later) == 0,
              "nothing moves while paused, the flicker neither", later)
    game.click()
    moving = game.wait_for(lambda s: lettering.amount(s, lettering.PAUSED[1]) == 0
                           and pictures.mean_difference(s, later) > 0, SCREEN_TIMEOUT)
    sc.expect(moving is not None, "a click goes on: the lettering goes, the field moves",
              game.grab())

    over = lettering.shown(lettering.GAME_OVER)
    shot = game.wait_for(lambda s: over(s) and lettering.shown(lettering.BEST, 100)(s),
                         ESCAPE_TIMEOUT)
    sc.require(shot is not None, "the bull escapes; the game-over lines show", game.grab())
    sc.keep(shot, "game-over-best")
    expect_text(sc, reader, shot, lettering.TALLY, "0 roped", ["1 roped", "7 roped"])
    expect_text(sc, small, shot, lettering.BEST, "best 7, gentle timing",
                ["new best!, gentle timing", "best 12", "best 0, gentle timing", "best 7"])
    sc.expect(read_file(best) == "stampedo best scores 1\ngentle 7\nstandard 12\n",
              "a game below the best leaves the file alone")
    game.click()
    sc.expect(game.wait_exit(20) == 0, "a click ends the game")

    # The next run remembers the timing; --timing picks another for a run.
    game = sc.launch(faketime=CLOCK, environment=environment)
    game.wait_window(START_TIMEOUT)
    title_reads(sc, game, title, title_reader, "gentle timing")
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game")
    game = sc.launch(faketime=CLOCK, environment=environment, arguments=["--timing", "unhurried"])
    game.wait_window(START_TIMEOUT)
    title_reads(sc, game, title, title_reader, "unhurried timing")
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game")
    sc.expect("timing = gentle" in read_file(settings) and "music = off" in read_file(settings),
              "--timing is for one run: the settings file still says gentle, music off")
    sc.expect(game.error_output() == "", "the game printed nothing: " + game.error_output())


if __name__ == "__main__":
    Scenario("comforts").run(play)
