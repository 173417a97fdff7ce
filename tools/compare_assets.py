"""Compares a freshly generated data folder with the committed one.

usage: compare_assets.py COMMITTED FRESH
PNG files must decode to the same pixels, MP3 files to the same samples
(decoded by mpg123), everything else must be byte-identical. Files that only
one side has are reported too; hand-written files (LICENSE.txt) are skipped.
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image

HAND_WRITTEN = {"LICENSE.txt"}


def files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), root)
            if rel not in HAND_WRITTEN:
                found.add(rel)
    return found


def pixels(path):
    with Image.open(path) as im:
        return im.mode, np.array(im)


def samples(path):
    return subprocess.run(["mpg123", "-q", "-s", path], check=True,
                          stdout=subprocess.PIPE).stdout


def same(a, b):
    if a.endswith(".png"):
        (ma, pa), (mb, pb) = pixels(a), pixels(b)
        return ma == mb and pa.shape == pb.shape and np.array_equal(pa, pb)
    if a.endswith(".mp3"):
        return samples(a) == samples(b)
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def main(committed, fresh):
    old, new = files(committed), files(fresh)
    problems = [f"not generated any more: {p}" for p in sorted(old - new)]
    problems += [f"generated but not committed: {p}" for p in sorted(new - old)]
    for rel in sorted(old & new):
        if not same(os.path.join(committed, rel), os.path.join(fresh, rel)):
            problems.append(f"differs from a fresh build: {rel}")
    for p in problems:
        print(p)
    print(f"{len(old & new)} files compared, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
