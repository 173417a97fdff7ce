"""Recording a game and playing it again, with the real binary and real X
input; one case per run:
  play      a game played by xdotool, aimed from the live trace (T and M on
            the title, the chain tied, a pause, the bull roped if the aim
            allows) with --record: the recording holds its first line, clock
            readings, inputs and sizes and nothing else, one frame record
            for each trace line; replayed --fast it writes the same trace,
            line for line, and no saved file; replayed at its pace while
            the player clicks, types, moves and the window is unmapped, the
            same trace again
  crash     the recording game killed in play: its FILE.part replays to the
            frame it had reached, and one cut in the middle of a line to
            the line before
  refusals  files that are no recording of this desktop game's (text, a
            picture, another format, a page's, a value out of range, game
            state), missing files and options that cannot go together:
            status 2 and one line, before any window opens; a recording
            from another version plays after a one-line note."""
import os
import re
import signal
import subprocess
import tempfile
import time

import game_trace
from player import Game, game_environment, xdotool
from scenario import START_TIMEOUT, Scenario
from trace_player import TracePlayer

HEADER = re.compile(r"stampedo-recording format=1 platform=desktop version=\S+ seed=\d+ "
                    r"timing=(standard|relaxed|gentle|unhurried) music=(on|off) size=\d+x\d+$")
RECORD = re.compile(r"((clock|frame) -?\d+|(move|drag) -?\d+ -?\d+|(press|release) \d+ -?\d+ -?\d+"
                    r"|(key|key-up|special|special-up) \d+|pause-key|hidden|size \d+ \d+)$")


def lines_of(path):
    with open(path) as text:
        return text.read().splitlines()


def replay(sc, recording, trace_path, *more):
    """A replay to its end in a home of its own; its exit status and home."""
    game = Game(sc.binary, sc.data, arguments=["--replay", recording, "--trace", trace_path,
                                               *more])
    status = game.wait_exit(START_TIMEOUT + 120)
    if status is None:
        game.stop()
    if status != 0:
        sc.log("the replay's stderr:\n" + game.error_output())
    return status, game.home


def saved_files(home):
    return [os.path.join(folder, name) for folder, _, names in os.walk(home) for name in names]


def record_a_game(sc, recording, trace_path):
    """Plays a game with --record; the player (a TracePlayer), still running."""
    game = sc.launch(arguments=["--record", recording, "--trace", trace_path])
    game.wait_window(START_TIMEOUT)
    player = TracePlayer(game, game_trace.Follower(trace_path))
    player.wait_screen("title", START_TIMEOUT)
    return game, player


def play_case(sc):
    folder = tempfile.mkdtemp(prefix="stampedo-record-")
    recording = os.path.join(folder, "game.rec")
    live_trace = os.path.join(folder, "live.trace")
    game, player = record_a_game(sc, recording, live_trace)
    player.key("t")
    player.key("m")
    sc.require(player.frame(lambda f: f["timing"] == "relaxed", 10) is not None,
               "T on the title screen picks the next timing")
    player.into_play()
    player.learn_field()
    sc.require(player.tie(), "circling the stump ties the chain")
    player.key("p")
    player.frame(lambda f: f["paused"])
    time.sleep(0.3)
    player.key("p")
    player.frame(lambda f: not f["paused"])
    roped = player.rope()
    sc.log("the bull is %s" % ("roped" if roped else "not roped"))
    player.key("Escape")
    sc.require(game.wait_exit(30) == 0, "Escape ends the recorded game")

    sc.expect(os.path.exists(recording) and not os.path.exists(recording + ".part"),
              "the recording has its name, and no .part is left")
    lines = lines_of(recording)
    sc.expect(bool(HEADER.match(lines[0])), "its first line says how the run began: " + lines[0])
    strays = [line for line in lines[1:] if not RECORD.match(line)]
    sc.expect(not strays, "the rest are clock readings, inputs and sizes only (%d lines; %s)" % (
        len(lines) - 1, strays[:3] or "none else"))
    live = lines_of(live_trace)
    frames = [int(line.split()[1]) for line in lines if line.startswith("frame ")]
    clocks = [game_trace.parse(line)["clock"] for line in live]
    sc.expect(frames == clocks, "a frame record for each of the %d trace lines, with its clock"
              % len(live))

    fast_trace = os.path.join(folder, "fast.trace")
    status, home = replay(sc, recording, fast_trace, "--fast")
    sc.expect(status == 0, "the fast replay ends by itself, with status 0")
    sc.expect(lines_of(fast_trace) == live, "the replay's trace is the game's, line for line")
    sc.expect(saved_files(home) == [], "the replay writes no saved file (it wrote %s)"
              % saved_files(home))

    paced_trace = os.path.join(folder, "paced.trace")
    paced = Game(sc.binary, sc.data, arguments=["--replay", recording, "--trace", paced_trace])
    window = paced.wait_window(START_TIMEOUT)
    follower = game_trace.Follower(paced_trace)
    follower.wait_for(lambda f: f["screen"] == "playing", 60, paced.running)
    for name in ("p", "t", "m", "space"):
        subprocess.run(["xdotool", "key", "--window", window, name], capture_output=True)
    xdotool("mousemove", "--window", window, 100, 100, "click", 1,
            "mousemove", "--window", window, 700, 500, "click", 3)
    xdotool("windowunmap", "--sync", window)
    time.sleep(0.3)
    xdotool("windowmap", "--sync", window)
    status = paced.wait_exit(START_TIMEOUT + 120)
    sc.expect(status == 0, "the paced replay ends by itself, with status 0")
    sc.expect(lines_of(paced_trace) == live,
              "live keys, clicks and an unmapped window change nothing in it")
    follower.close()


def crash_case(sc):
    folder = tempfile.mkdtemp(prefix="stampedo-crash-")
    recording = os.path.join(folder, "game.rec")
    live_trace = os.path.join(folder, "live.trace")
    game, player = record_a_game(sc, recording, live_trace)
    player.into_play()
    player.learn_field()
    player.tie()
    player.frame(lambda f: True)
    game.process.send_signal(signal.SIGKILL)
    game.process.wait()
    part = recording + ".part"
    sc.require(os.path.exists(part) and not os.path.exists(recording),
               "killed, the game leaves its recording as .part")
    live = lines_of(live_trace)

    whole_trace = os.path.join(folder, "part.trace")
    status, _ = replay(sc, part, whole_trace, "--fast")
    replayed = lines_of(whole_trace)
    sc.expect(status == 0, "the .part replays to its end, status 0")
    sc.expect(replayed == live[:len(replayed)] and len(replayed) >= len(live) - 1,
              "up to the frame the game had reached (%d of %d lines)" % (len(replayed), len(live)))

    with open(part) as text:
        whole = text.read()
    cut = whole.rfind("\nframe ", 0, len(whole) // 2) + len("\nframe 1")
    torn = os.path.join(folder, "torn.rec.part")
    with open(torn, "w") as text:
        text.write(whole[:cut])
    torn_trace = os.path.join(folder, "torn.trace")
    status, _ = replay(sc, torn, torn_trace, "--fast")
    torn_lines = lines_of(torn_trace)
    expected = whole[:cut].count("\nframe ") - 1
    sc.expect(status == 0 and torn_lines == live[:expected],
              "one cut in the middle of a line replays to the line before (%d lines)" % expected)


def refusals_case(sc):
    folder = tempfile.mkdtemp(prefix="stampedo-refusals-")
    desktop = ("stampedo-recording format=1 platform=desktop version=%s seed=7 timing=standard "
               "music=on size=800x600\n")
    page = desktop.replace("desktop", "page")

    def write(name, text, mode="w"):
        path = os.path.join(folder, name)
        with open(path, mode) as out:
            out.write(text)
        return path

    with open(os.path.join(sc.data, "images", "bull1.png"), "rb") as picture:
        png = write("picture.rec", picture.read(), "wb")
    cases = [
        (["--replay", write("notes.txt", "remember the milk\n")],
         "not a recording of this game's"),
        (["--replay", png], "not a recording of this game's"),
        (["--replay", write("next.rec", "stampedo-recording format=2 platform=desktop\n")],
         "a recording in format 2; this game plays format 1"),
        (["--replay", write("page.rec", page % "1.0" + "clock 0\n")],
         "recorded in the browser: it plays back in the browser's page"),
        (["--replay", write("far.rec", desktop % "1.0" + "clock 0\nmove 70000 10\n")],
         "line 3: \"70000\" is not -32768 to 32767"),
        (["--replay", write("state.rec", desktop % "1.0" + "clock 0\nbull 3 4\n")],
         "line 3: no record is called \"bull\""),
        (["--replay", os.path.join(folder, "missing.rec")], "No such file or directory"),
        (["--replay", folder], "not a regular file"),
        (["--replay", write("a.rec", desktop % "1.0"), "--record", os.path.join(folder, "b")],
         "--record and --replay cannot go together"),
        (["--replay", write("c.rec", desktop % "1.0"), "--timing", "gentle"],
         "--timing cannot go with it"),
        (["--fast"], "--fast goes with --replay"),
    ]
    for arguments, words in cases:
        done = subprocess.run([sc.binary] + arguments, cwd=sc.data, env=game_environment(),
                              capture_output=True, text=True, timeout=60)
        lines = done.stderr.splitlines()
        # Options that cannot go together are a usage error: its line and the hint.
        usage = words.startswith("--")
        wanted = ["Try 'stampedo --help'."] if usage else []
        sc.expect(done.returncode == 2 and len(lines) == 1 + len(wanted)
                  and lines[0].startswith("stampedo: ") and words in lines[0]
                  and lines[1:] == wanted,
                  "%s: status 2 and one line%s (%s: %r)" % (
                      " ".join(arguments[:2]), " and the hint" if usage else "", done.returncode,
                      done.stderr))
    sc.expect(not os.path.exists(os.path.join(folder, "b.part")),
              "a refused replay records nothing")

    older = write("older.rec", desktop % "0.9" + "clock 0\nframe 10\nframe 26\n")
    trace_path = os.path.join(folder, "older.trace")
    game = Game(sc.binary, sc.data, arguments=["--replay", older, "--fast", "--trace", trace_path])
    status = game.wait_exit(START_TIMEOUT)
    lines = game.error_output().splitlines()
    sc.expect(status == 0 and len(lines) == 1 and "recorded by stampedo 0.9" in lines[0],
              "another version's recording plays after one line (%s: %r)" % (status, lines))
    sc.expect([game_trace.parse(line)["clock"] for line in lines_of(trace_path)] == [10, 26],
              "and plays its two frames")


CASES = {"play": play_case, "crash": crash_case, "refusals": refusals_case}

if __name__ == "__main__":
    scenario = Scenario("record", ("CASE",))
    scenario.run(CASES[scenario.arguments[0]])
