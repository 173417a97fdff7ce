"""Start-up of the game with 200 MB of junk in place of one sprite picture,
against the same game with the real data: time from the exec to the end of
the first swap, and peak resident memory (VmHWM) at that moment.

    bench/junk_start.py GAME SWAPCOUNT_SO DATA_DIR [ROUNDS]

Run on an X screen (scripts/with-xvfb.sh); rounds alternate the two data
folders. Prints each round and the medians."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

JUNK_BYTES = 200 * 1024 * 1024
SPRITE = os.path.join("images", "bull1.png")


def junk_data(data):
    """A data folder of links to the real files, with a junk sprite: 64 kB
    of random bytes, then zeros up to 200 MB (a sparse file)."""
    place = tempfile.mkdtemp(prefix="stampedo-junk-")
    for folder in ("fonts", "audio"):
        os.symlink(os.path.join(data, folder), os.path.join(place, folder))
    os.mkdir(os.path.join(place, "images"))
    for name in os.listdir(os.path.join(data, "images")):
        os.symlink(os.path.join(data, "images", name), os.path.join(place, "images", name))
    os.unlink(os.path.join(place, SPRITE))
    with open(os.path.join(place, SPRITE), "wb") as out:
        out.write(os.urandom(64 * 1024))
        out.truncate(JUNK_BYTES)
    return place


def start_once(game, swapcount, data):
    with tempfile.NamedTemporaryFile("r", suffix=".swaps") as out:
        env = dict(os.environ, LD_PRELOAD=swapcount, SWAPCOUNT_OUT=out.name,
                   SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        env["SWAPCOUNT_T0_NS"] = str(time.monotonic_ns())
        process = subprocess.Popen([game], cwd=data, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while True:
                out.seek(0)
                lines = dict(line.split(None, 1) for line in out.read().splitlines() if " " in line)
                if "first_swap_ms" in lines:
                    break
                if process.poll() is not None:
                    raise RuntimeError("the game ended before its first frame")
                time.sleep(0.01)
            with open("/proc/%d/status" % process.pid) as status:
                peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        finally:
            process.kill()
            process.wait()
    return float(lines["first_swap_ms"]), peak / 1024


def main():
    game, swapcount, data = map(os.path.abspath, sys.argv[1:4])
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    junk = junk_data(data)
    results = {"real data": [], "junk sprite": []}
    try:
        for round_number in range(rounds):
            order = [("real data", data), ("junk sprite", junk)]
            for name, folder in order if round_number % 2 == 0 else reversed(order):
                ms, mb = start_once(game, swapcount, folder)
                results[name].append((ms, mb))
                print("round %d, %s: first frame %.0f ms, peak %.1f MB" % (round_number, name, ms, mb), flush=True)
    finally:
        shutil.rmtree(junk)
    for name, runs in results.items():
        print("%s: median first frame %.0f ms, peak %.1f MB" % (
            name, statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)))


if __name__ == "__main__":
    main()
