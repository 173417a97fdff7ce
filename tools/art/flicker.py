"""How much the play backdrop flickers: mean luminance change per screen region.

The game swaps background.png and background2.png every 0 to 0.25 s; a
region whose brightness jumps by 10% or more reads as flashing.

usage: flicker.py [IMAGES_DIR]   prints the 8 x 8 grid of changes in percent
"""
import os
import sys

import numpy as np
from PIL import Image

GRID = 8


def luminance(rgb):
    rgb = rgb.astype(np.float64)
    return 0.2126 * rgb[:, :, 0] + 0.7152 * rgb[:, :, 1] + 0.0722 * rgb[:, :, 2]


def region_changes(first, second, grid=GRID):
    """Relative change of mean luminance for each cell of a grid x grid split."""
    a, b = luminance(first), luminance(second)
    h, w = a.shape
    out = np.zeros((grid, grid))
    for i in range(grid):
        for j in range(grid):
            cell = np.s_[i * h // grid:(i + 1) * h // grid, j * w // grid:(j + 1) * w // grid]
            out[i, j] = abs(b[cell].mean() - a[cell].mean()) / max(a[cell].mean(), 1e-9)
    return out


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "images")
    pics = [np.array(Image.open(os.path.join(folder, n)).convert("RGB"))
            for n in ("background.png", "background2.png")]
    grid = region_changes(*pics)
    for row in grid:
        print(" ".join(f"{v * 100:5.2f}" for v in row))
    print(f"largest region change: {grid.max() * 100:.2f}% (limit 10%)")
