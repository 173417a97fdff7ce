"""Makes the corpus of recorded games kept here by playing them: each
scripted game below is played on the real game with xdotool, aimed from its
live trace, under --record and --trace; the recording is kept as NAME.rec
and the trace beside it as NAME.trace, once a fast replay has given the
same trace again. Run on an X screen of its own, from the top of the tree:

    scripts/with-xvfb.sh python3 tests/replays/record.py GAME data tests/replays [NAME...]

GAME is the game's binary (a release build, say build/release/stampedo);
without NAMEs every game is played. A game whose script does not come off
(the bull got away first, say) is played again, a few times at most."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import game_trace  # noqa: E402
from player import Game  # noqa: E402
from trace_player import TracePlayer  # noqa: E402

START_TIMEOUT = 150
TRIES = 5


def settle(player, seconds):
    """Lets the game run on for a while, the pointer still."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        player.frame()


def rope_a_bull(player):
    """Ties the chain and ropes the bull; True once the next level plays."""
    if not player.tie() or not player.rope():
        return False
    player.wait_screen("level-complete")
    player.wait_screen("playing")
    return True


def tie(player):
    """The chain tied to the stump, and a moment of the bull running on."""
    player.into_play()
    player.learn_field()
    if not player.tie():
        return False
    settle(player, 0.5)
    player.key("Escape")
    return True


def rope(player):
    """One bull roped, and the next level begun."""
    player.into_play()
    player.learn_field()
    if not rope_a_bull(player):
        return False
    settle(player, 0.3)
    player.key("Escape")
    return True


def three_levels(player):
    """Three bulls roped, one after another, at the gentle timing."""
    player.into_play()
    player.learn_field()
    for _ in range(3):
        if not rope_a_bull(player):
            return False
    settle(player, 0.3)
    player.key("Escape")
    return True


def escape(player):
    """The chain tied, the bull left to run until it escapes; the click
    after the game-over lines ends the game."""
    player.into_play()
    player.learn_field()
    player.tie()
    player.wait_screen("game-over", 120)
    settle(player, 0.5)
    player.click()
    return True


def pause(player):
    """P in the middle of a dash, a click to go on; the Pause key in another
    dash, P to go on; then the chain tied."""
    player.into_play()
    player.learn_field()
    for press, release in ((lambda: player.key("p"), player.click),
                           (pause_key, lambda: player.key("p"))):
        player.frame(lambda f: f["speed"] >= 40 and distance(f["bull"], f["heading"]) > 15)
        press()
        player.frame(lambda f: f["paused"])
        settle(player, 0.7)
        release()
        player.frame(lambda f: not f["paused"])
    if not player.tie():
        return False
    settle(player, 0.3)
    player.key("Escape")
    return True


def pause_key():
    # The game looks at the Pause key every 30 ms: held a little longer.
    subprocess.run(["xdotool", "keydown", "Pause", "sleep", "0.15", "keyup", "Pause"], check=True)


def distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5


def resize(player):
    """Fullscreen (F11) on a screen with no window manager: the window takes
    the screen's size, and the chain is tied there; F11 again goes back."""
    player.into_play()
    player.key("F11")
    player.frame()
    settle(player, 0.5)
    player.learn_field()
    if not player.tie():
        return False
    player.key("F11")
    settle(player, 0.5)
    player.learn_field()
    player.pointer_at(*player.to_screen(0, 30))
    settle(player, 0.3)
    player.key("Escape")
    return True


GAMES = {
    "tie": (tie, []),
    "rope": (rope, []),
    "three-levels": (three_levels, ["--timing", "gentle"]),
    "escape": (escape, []),
    "pause": (pause, []),
    "resize": (resize, []),
}


def play(binary, data, folder, name):
    """One try at a game; True when it came off and its trace replays."""
    script, arguments = GAMES[name]
    recording = os.path.join(folder, name + ".rec")
    live = os.path.join(folder, name + ".trace")
    game = Game(binary, data, arguments=["--record", recording, "--trace", live] + arguments)
    try:
        game.wait_window(START_TIMEOUT)
        player = TracePlayer(game, game_trace.Follower(live))
        player.wait_screen("title", START_TIMEOUT)
        done = script(player)
    except RuntimeError as error:
        print("%s: %s" % (name, error), flush=True)
        done = False
    if game.wait_exit(30) != 0 or not done:
        game.stop()
        return False
    again = os.path.join(folder, name + ".again")
    replay = Game(binary, data, arguments=["--replay", recording, "--fast", "--trace", again])
    if replay.wait_exit(START_TIMEOUT + 300) != 0:
        replay.stop()
        print("%s: the replay did not end well: %s" % (name, replay.error_output()), flush=True)
        return False
    with open(live) as a, open(again) as b:
        if a.read() != b.read():
            print("%s: the replay's trace differs from the game's" % name, flush=True)
            return False
    return True


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    binary, data, out = map(os.path.abspath, sys.argv[1:4])
    names = sys.argv[4:] or list(GAMES)
    for name in names:
        folder = tempfile.mkdtemp(prefix="stampedo-corpus-")
        for attempt in range(1, TRIES + 1):
            print("%s: try %d" % (name, attempt), flush=True)
            if play(binary, data, folder, name):
                for ending in (".rec", ".trace"):
                    shutil.copy(os.path.join(folder, name + ending), out)
                print("%s: kept" % name, flush=True)
                break
        else:
            sys.exit("%s: no try came off" % name)
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
