"""Takes the screenshot that the README and the AppStream metainfo show: the
real game in play, the chain just tied to the stump and held out towards the
running bull. Run through install/screenshot.sh."""
import os
import subprocess
import sys
import time

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
import soak  # noqa: E402
import xdrive  # noqa: E402


def main():
    game, data_dir, out = sys.argv[1:4]
    screen = xdrive.Screen()
    finder = soak.Finder(data_dir)
    env = dict(os.environ, TZ="UTC", SDL_AUDIODRIVER="dummy", LD_PRELOAD=soak.FAKETIME_LIBRARY,
               FAKETIME="@2026-01-01 00:00:07 x0.1")
    process = subprocess.Popen([game], cwd=data_dir, env=env)
    window = xdrive.find_window("Stampedo", process)
    time.sleep(1.0)
    screen.click()
    time.sleep(0.3)
    screen.click()
    time.sleep(0.5)
    player = soak.Player(screen, finder)
    for _ in range(20):
        stump, bull = finder.stump_and_bull(screen.grab())
        if stump is not None and bull is not None:
            player.circle_stump(*stump)
            # Hold the chain out between the stump and the bull.
            player.path([((stump[0] * 2 + bull[0]) / 3, (stump[1] * 2 + bull[1]) / 3 + 4)])
            time.sleep(0.3)
            break
        time.sleep(0.2)
    Image.fromarray(screen.grab().astype("uint8")).save(out, optimize=True)
    xdrive.press_escape(window)
    process.wait()


if __name__ == "__main__":
    main()
