"""Replays one kept recording of the corpus (NAME.rec) as fast as the frames
can be drawn and compares the trace it writes with the one kept beside it
(NAME.trace), line for line. A difference is a change in the game's rules,
or in what it does with its input: it shows as a diff of the two traces.
Usage: replay_check.py GAME DATA_DIR CORPUS_DIR NAME"""
import difflib
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from player import game_environment  # noqa: E402

SHOWN = 40  # lines of a diff shown at most


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    binary, data, corpus = map(os.path.abspath, sys.argv[1:4])
    name = sys.argv[4]
    kept = os.path.join(corpus, name + ".trace")
    with tempfile.TemporaryDirectory(prefix="stampedo-replay-") as home:
        env = game_environment()
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        env["XDG_DATA_HOME"] = os.path.join(home, "data")
        written = os.path.join(home, name + ".trace")
        done = subprocess.run([binary, "--replay", os.path.join(corpus, name + ".rec"), "--fast",
                               "--trace", written], cwd=data, env=env, capture_output=True,
                              text=True)
        # A recording kept from an earlier version plays after its one note:
        # the corpus stays valid across releases, and the trace tells the rest.
        said = [line for line in done.stderr.splitlines()
                if not re.fullmatch(r"stampedo: .* recorded by stampedo \S+, played by \S+: "
                                    r"its game may go otherwise", line)]
        if done.returncode != 0 or said:
            sys.exit("%s: the replay ended with status %d and said: %s" % (
                name, done.returncode, done.stderr))
        with open(kept) as a, open(written) as b:
            expected, got = a.readlines(), b.readlines()
    if expected == got:
        print("%s: %d frames, the same trace" % (name, len(got)))
        return
    diff = list(difflib.unified_diff(expected, got, "kept " + name + ".trace", "replayed"))
    sys.stdout.writelines(diff[:SHOWN])
    if len(diff) > SHOWN:
        print("... %d more lines of difference" % (len(diff) - SHOWN))
    sys.exit("%s: the replay's trace differs from the kept one" % name)


if __name__ == "__main__":
    main()
