"""Looks at screenshots of the game the way a player's eye would: which
full-screen picture shows, and what stands on the play field apart from the
field itself. Where things stand in the world comes from the game's trace
(trace_player.py), not from here."""
import os
from collections import deque

import numpy
from PIL import Image

WIDTH, HEIGHT = 800, 600
CELL = 8  # screenshots are scanned in cells of 8x8 pixels


def load_rgba(path, size=None):
    image = Image.open(path).convert("RGBA")
    if size and image.size != size:
        image = image.resize(size, Image.BILINEAR)
    return numpy.asarray(image).astype(numpy.int16)


def stretched_like_gl(texels, width, height):
    """A texture drawn over width x height pixels as the game's GL draws it:
    linear filtering sampled at pixel centres, with GL_CLAMP blending the
    black border colour into the outermost half texel."""
    rows, columns = texels.shape[:2]
    padded = numpy.zeros((rows + 2, columns + 2) + texels.shape[2:])
    padded[1:-1, 1:-1] = texels
    u = (numpy.arange(width) + 0.5) * columns / width - 0.5
    v = (numpy.arange(height) + 0.5) * rows / height - 0.5
    x0, y0 = numpy.floor(u).astype(int), numpy.floor(v).astype(int)
    fx, fy = (u - x0)[None, :, None], (v - y0)[:, None, None]
    top, bottom = padded[y0 + 1], padded[y0 + 2]
    row_top = top[:, x0 + 1] * (1 - fx) + top[:, x0 + 2] * fx
    row_bottom = bottom[:, x0 + 1] * (1 - fx) + bottom[:, x0 + 2] * fx
    return row_top * (1 - fy) + row_bottom * fy


def screen_picture(data_dir, name):
    """A full-screen picture as the window should show it: 800x600 RGB."""
    texels = load_rgba(os.path.join(data_dir, "images", name))[:, :, :3]
    return numpy.rint(stretched_like_gl(texels, WIDTH, HEIGHT)).astype(numpy.int16)


def mean_difference(a, b, mask=None):
    """Mean absolute difference per channel, 0..255."""
    diff = numpy.abs(a - b).mean(axis=2)
    return float(diff[mask].mean() if mask is not None else diff.mean())


def save(shot, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(numpy.clip(shot, 0, 255).astype(numpy.uint8)).save(path, compress_level=1)


class Field:
    """The play field as drawn with nothing on it: the two flickering
    background pictures."""

    def __init__(self, data_dir):
        self.backgrounds = [screen_picture(data_dir, "background.png"),
                            screen_picture(data_dir, "background2.png")]

    def changed(self, shot, threshold=60):
        """Pixels that match neither background: what is drawn on the field."""
        diffs = [numpy.abs(shot - b).sum(axis=2, dtype=numpy.int16) for b in self.backgrounds]
        return numpy.minimum(*diffs) > threshold

    def objects(self, shot):
        """Pixels inside the bounding boxes (one unit wider all round) of
        the things drawn on the field: the stump, the bull, the chain."""
        cells = cell_grid(self.changed(shot))
        covered = numpy.zeros_like(cells)
        for blob in blobs(cells):
            if blob.size >= 10:
                covered[max(0, blob.top - 1):blob.bottom + 2, max(0, blob.left - 1):blob.right + 2] = True
        return covered.repeat(CELL, axis=0).repeat(CELL, axis=1)

    def match(self, shot):
        """(mean difference from the nearer background outside the things on
        it, share of the window those things cover)."""
        objects = self.objects(shot)
        keep = ~objects
        if not keep.any():
            return 255.0, 1.0
        return min(mean_difference(shot, b, keep) for b in self.backgrounds), float(objects.mean())

    def shows(self, shot, tolerance=12.0, most_covered=0.25):
        """The field with a stump and a bull on it (and perhaps a chain)."""
        difference, covered = self.match(shot)
        return difference < tolerance and covered < most_covered

    def which(self, shot, ignore):
        """0 or 1: the background picture showing, judged where the two differ."""
        a, b = self.backgrounds
        where = (numpy.abs(a - b).sum(axis=2) > 60) & ~ignore
        da = numpy.abs(shot - a).sum(axis=2)[where].mean()
        db = numpy.abs(shot - b).sum(axis=2)[where].mean()
        return 0 if da < db else 1


def cell_grid(mask, min_pixels=12):
    """One flag per cell: at least `min_pixels` of its 64 pixels set."""
    counts = mask.reshape(HEIGHT // CELL, CELL, WIDTH // CELL, CELL).sum(axis=(1, 3))
    return counts >= min_pixels


class Blob:
    """A connected group of cells, with its bounding box in cells."""

    def __init__(self, cells):
        self.cells = cells
        rows = [r for r, _ in cells]
        cols = [c for _, c in cells]
        self.top, self.bottom = min(rows), max(rows)
        self.left, self.right = min(cols), max(cols)

    @property
    def size(self):
        return len(self.cells)

    @property
    def width(self):
        return self.right - self.left + 1

    @property
    def height(self):
        return self.bottom - self.top + 1

    def centre(self):
        """Centre of the bounding box in window pixels."""
        return ((self.left + self.right + 1) * CELL / 2, (self.top + self.bottom + 1) * CELL / 2)


def blobs(cells):
    """Connected groups of set cells (8-neighbourhood), largest first."""
    seen = numpy.zeros_like(cells)
    found = []
    rows, cols = cells.shape
    for r0, c0 in zip(*numpy.nonzero(cells)):
        if seen[r0, c0]:
            continue
        group = []
        queue = deque([(r0, c0)])
        seen[r0, c0] = True
        while queue:
            r, c = queue.popleft()
            group.append((r, c))
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    nr, nc = r + dr, c + dc
                    if 0 <= nr < rows and 0 <= nc < cols and cells[nr, nc] and not seen[nr, nc]:
                        seen[nr, nc] = True
                        queue.append((nr, nc))
        found.append(Blob(group))
    return sorted(found, key=lambda b: -b.size)
