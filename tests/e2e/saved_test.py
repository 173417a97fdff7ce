"""The files the game keeps, with real games, one row of the table per run:
  two-games  two games at once share one settings file that the player has
             written in: M in one and T in the other each change their own
             line, and the player's comment, blank line and key of another
             version stay where they were
  no-cap     the settings file is a link to /proc/self/pagemap, which says
             it is empty and never ends, and there is no audio output: the
             title still shows at once, stderr has one line for each (the
             file too big, no sound), and M keeps the link aside and writes a
             new file
Nothing else is printed on stderr."""
import os
import subprocess
import tempfile
import time

import pictures
from player import Game, TITLE
from scenario import START_TIMEOUT, Scenario, read_file, shows, wait_until

PLAYERS_OWN = "# my settings\n\nvolume = 11\nmusic = on\n"


def window_of(game, timeout):
    """The visible window of this game's process (two games share the
    screen and the title)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.running():
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                str(game.process.pid), "--name", "^%s$" % TITLE],
                               capture_output=True, text=True).stdout.split()
        if found:
            game.window = found[0]
            return game.window
        time.sleep(0.05)
    return None


def a_home():
    home = tempfile.mkdtemp(prefix="stampedo-home-")
    environment = {"XDG_CONFIG_HOME": os.path.join(home, "config"),
                   "XDG_DATA_HOME": os.path.join(home, "data")}
    folder = os.path.join(home, "config", "stampedo")
    os.makedirs(folder)
    return environment, os.path.join(folder, "settings")


def two_games(sc):
    environment, settings = a_home()
    with open(settings, "w") as f:
        f.write(PLAYERS_OWN)
    games = [Game(sc.binary, sc.data, None, environment) for _ in range(2)]
    try:
        for game in games:
            sc.require(window_of(game, START_TIMEOUT) is not None, "each game opens its window")
        games[0].key("m")
        sc.expect(wait_until(lambda: "music = off" in (read_file(settings) or "")),
                  "M in the first game turns the music off in the file")
        games[1].key("t")
        sc.expect(wait_until(lambda: "timing = relaxed" in (read_file(settings) or "")),
                  "T in the second game keeps the timing in the file")
        now = read_file(settings)
        sc.expect(now == "# my settings\n\nvolume = 11\nmusic = off\ntiming = relaxed\n",
                  "both changes and every line of the player's are there: %r" % now)
        for game in games:
            game.key("Escape")
            sc.expect(game.wait_exit(20) == 0, "Escape ends each game")
            told = game.error_output()
            sc.expect(told == "stampedo: settings %s: line 3: unknown setting \"volume\", ignored\n"
                      % settings, "one line on the unknown key, nothing else: %r" % told)
    finally:
        for game in games:
            game.stop()


def no_cap(sc):
    environment, settings = a_home()
    os.symlink("/proc/self/pagemap", settings)
    environment["SDL_AUDIODRIVER"] = "nosuchdriver"
    game = sc.launch(environment=environment)
    started = time.monotonic()
    game.wait_window(START_TIMEOUT)
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    shot = game.wait_for(shows(title), START_TIMEOUT)
    sc.require(shot is not None, "the title shows", game.grab())
    sc.log("title after %.1f s" % (time.monotonic() - started))
    game.key("m")
    sc.expect(wait_until(lambda: os.path.isfile(settings) and not os.path.islink(settings)),
              "M writes a new settings file")
    sc.expect(os.readlink(settings + ".corrupt") == "/proc/self/pagemap",
              "the link is kept aside as settings.corrupt")
    sc.expect("music = off" in read_file(settings), "the new file has the music off")
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game")
    told = game.error_output().splitlines()
    sc.expect(len(told) == 2, "two lines on stderr: %r" % told)
    sc.expect(any(line.startswith("stampedo: settings %s: too big" % settings) for line in told),
              "one says the settings file is too big: %r" % told)
    sc.expect(any(line.startswith("stampedo: no sound: the audio output cannot be opened (")
                  and line.endswith("); playing on in silence") for line in told),
              "one says there is no sound, and why: %r" % told)


CASES = {"two-games": two_games, "no-cap": no_cap}

if __name__ == "__main__":
    scenario = Scenario("saved", ["CASE"])
    scenario.run(CASES[scenario.arguments[0]])
