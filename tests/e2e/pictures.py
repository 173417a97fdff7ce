"""Looks at screenshots of the game the way a player's eye would: which
screen shows, where the stump and the bull stand, whether the bull is upside
down, whether lettering is there. World x -50..50 is window px 0..800 and
world y 0..75 is py 600..0: one world unit is 8 pixels."""
import os
from collections import deque

import numpy
from PIL import Image

WIDTH, HEIGHT = 800, 600
UNIT = 8  # pixels per world unit
CELL = 8  # screenshots are scanned in cells of one world unit


def to_pixel(x, y):
    return 400 + UNIT * x, 600 - UNIT * y


def to_world(px, py):
    return (px - 400) / UNIT, (600 - py) / UNIT


def load_rgba(path, size=None):
    image = Image.open(path).convert("RGBA")
    if size and image.size != size:
        image = image.resize(size, Image.BILINEAR)
    return numpy.asarray(image).astype(numpy.int16)


def screen_picture(data_dir, name):
    """A full-screen picture as the window should show it: 800x600 RGB."""
    return load_rgba(os.path.join(data_dir, "images", name), (WIDTH, HEIGHT))[:, :, :3]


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
    """One flag per world unit: at least `min_pixels` of its 64 pixels set."""
    counts = mask.reshape(HEIGHT // CELL, CELL, WIDTH // CELL, CELL).sum(axis=(1, 3))
    return counts >= min_pixels


def opened(cells, size):
    """Morphological opening by a size x size square: thin things (legs, the
    chain) go, solid bodies stay."""
    def erode(grid):
        rows, cols = grid.shape
        out = numpy.zeros_like(grid)
        inner = numpy.ones((rows - size + 1, cols - size + 1), bool)
        for dy in range(size):
            for dx in range(size):
                inner &= grid[dy:dy + rows - size + 1, dx:dx + cols - size + 1]
        out[:rows - size + 1, :cols - size + 1] = inner
        return out

    def dilate(grid):
        rows, cols = grid.shape
        out = numpy.zeros_like(grid)
        for dy in range(size):
            for dx in range(size):
                out[dy:, dx:] |= grid[:rows - dy, :cols - dx]
        return out

    return dilate(erode(cells))


class Blob:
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


class Template:
    """A sprite as drawn on screen at a given size: its colours where it is
    opaque, sampled sparsely, as offsets from the quad's centre."""

    def __init__(self, rgba, name, step=2):
        height, width = rgba.shape[:2]
        rows, cols = numpy.nonzero(rgba[:, :, 3] > 240)
        pick = (rows % step == 0) & (cols % step == 0)
        self.rows = rows[pick] - height // 2
        self.cols = cols[pick] - width // 2
        self.colours = rgba[rows[pick], cols[pick], :3].astype(numpy.float32)
        self.name = name

    def scores(self, shot, centres):
        """Mean absolute difference at each of the given centres (whole
        window pixels); parts off the window count as no match."""
        centres = numpy.rint(numpy.asarray(centres, float)).astype(int)
        ys = centres[:, 1:2] + self.rows[None, :]
        xs = centres[:, 0:1] + self.cols[None, :]
        inside = (ys >= 0) & (ys < HEIGHT) & (xs >= 0) & (xs < WIDTH)
        flat = shot.reshape(-1, 3)
        index = numpy.clip(ys, 0, HEIGHT - 1) * WIDTH + numpy.clip(xs, 0, WIDTH - 1)
        seen = flat[index].astype(numpy.float32)
        diff = numpy.abs(seen - self.colours[None, :, :]).mean(axis=2)
        return numpy.where(inside, diff, 255.0).mean(axis=1)


def best_match(templates, shot, guess, reach, step):
    """(score, centre, template) of the best template placement within
    `reach` pixels of `guess`, searched at `step` pixel spacing."""
    offsets = numpy.arange(-reach, reach + 1, step)
    centres = [(guess[0] + dx, guess[1] + dy) for dy in offsets for dx in offsets]
    best = None
    for template in templates:
        scores = template.scores(shot, centres)
        i = int(numpy.argmin(scores))
        if best is None or scores[i] < best[0]:
            best = (float(scores[i]), centres[i], template)
    return best


class Sprites:
    """The stump and bull pictures as the game draws them: the stump 8x8 units
    (64x64 px), the bull's body 30x15 units (240x120 px)."""

    def __init__(self, data_dir):
        images = os.path.join(data_dir, "images")
        self.stumps = [Template(load_rgba(os.path.join(images, "stump%d.png" % i), (64, 64)),
                                "stump%d" % i) for i in range(1, 6)]
        # Each bull picture upright and, as the roped bull is drawn, turned
        # half a circle about its centre; sparse samples for the search,
        # denser ones for the final fit.
        self.bulls, self.roped_bulls, self.fine = [], [], {}
        for i in range(1, 7):
            for suffix in ("", "r"):
                name = "bull%d%s" % (i, suffix)
                body = load_rgba(os.path.join(images, name + ".png"), (240, 120))
                turned = body[::-1, ::-1].copy()
                self.bulls.append(Template(body, name, step=8))
                self.roped_bulls.append(Template(turned, name + " turned", step=8))
                self.fine[name] = Template(body, name, step=3)
                self.fine[name + " turned"] = Template(turned, name + " turned", step=3)


# The stump stands on whole-number points (x -40..39, y 5..54) and its
# 64x64 picture is drawn texel for pixel, so it is matched exactly there.
STUMP_CENTRES = [to_pixel(x, y) for y in range(5, 55) for x in range(-40, 40)]
STUMP_MATCH = 12.0  # mean difference per channel of a stump in plain sight


def find_stump(shot, field, sprites):
    """(x, y) in world units of the stump, or None while it is hidden (the
    bull running over it)."""
    changed = cell_grid(field.changed(shot), 24)
    centres = [(px, py) for px, py in STUMP_CENTRES if changed[int(py) // CELL, int(px) // CELL]]
    if not centres:
        return None
    best = None
    for template in sprites.stumps:
        scores = template.scores(shot, centres)
        i = int(numpy.argmin(scores))
        if best is None or scores[i] < best[0]:
            best = (float(scores[i]), centres[i])
    if best[0] > STUMP_MATCH:
        return None
    return to_world(*best[1])


BULL_MATCH = 30.0


class BullSighting:
    def __init__(self, score, centre, template):
        self.score = score
        self.px, self.py = centre
        self.template = template
        self.x, self.y = to_world(*centre)
        # The mirrored pictures ("bull1r") show the bull heading left.
        self.facing_left = template.name.split()[0].endswith("r")
        self.turned = template.name.endswith("turned")


def find_bull(shot, field, sprites, stump=None, templates=None):
    """Where the bull's body is (a BullSighting), or None. The body is the
    one solid thing on the field bigger than the stump; the chain and the
    legs are too thin to count."""
    changed = field.changed(shot)
    if stump is not None:
        sx, sy = to_pixel(*stump)
        changed[max(0, int(sy) - 36):int(sy) + 36, max(0, int(sx) - 36):int(sx) + 36] = False
    solid = [b for b in blobs(opened(cell_grid(changed, 24), 5)) if b.width >= 12 and b.height >= 6]
    if not solid:
        return None
    guess = solid[0].centre()
    templates = templates or sprites.bulls + sprites.roped_bulls
    score, centre, template = best_match(templates, shot, guess, 24, 4)
    score, centre, template = best_match([sprites.fine[template.name]], shot, centre, 3, 1)
    if score > BULL_MATCH:
        return None
    return BullSighting(score, centre, template)


def lettering(shot, box):
    """How many pixels of black lettering lie in the box (left, top, right,
    bottom; window pixels). Nothing else the game draws is that dark: the
    darkest outline of any picture is about (42, 30, 20)."""
    left, top, right, bottom = box
    return int((shot[top:bottom, left:right].max(axis=2) < 25).sum())


# The lettering: glyphs rendered from the 72-point font at 96 dpi (96 pixels
# to the em) and drawn at a quarter of a world unit per glyph pixel, that is
# 2 window pixels: 192 pixels to the em on screen.
TEXT_EM = 192


class Reader:
    """Reads a line of the game's lettering by laying candidate texts,
    rendered from the game's own font, over the black pixels on screen."""

    def __init__(self, data_dir):
        from PIL import ImageDraw, ImageFont
        self.font = ImageFont.truetype(os.path.join(data_dir, "fonts", "handwriting.ttf"), TEXT_EM)
        self.draw = ImageDraw

    def ink(self, text, origin, margin):
        """The text's ink on a window-sized canvas widened by `margin` all round."""
        canvas = Image.new("L", (WIDTH + 2 * margin, HEIGHT + 2 * margin), 0)
        self.draw.Draw(canvas).text((origin[0] + margin, origin[1] + margin), text,
                                    fill=255, font=self.font, anchor="ls")
        return numpy.asarray(canvas) > 128

    def overlap(self, shot, text, origin, box, reach=12):
        """Best intersection-over-union of the text's ink and the black
        pixels in the box, over small shifts of the text."""
        left, top, right, bottom = box
        black = shot[top:bottom, left:right].max(axis=2) < 25
        ink = self.ink(text, origin, reach)
        best = 0.0
        for dy in range(-reach, reach + 1, 2):
            for dx in range(-reach, reach + 1, 2):
                shifted = ink[reach + top - dy:reach + bottom - dy, reach + left - dx:reach + right - dx]
                union = (shifted | black).sum()
                if union:
                    best = max(best, float((shifted & black).sum()) / union)
        return best

    def read(self, shot, origin, box, candidates):
        """The candidates as (overlap, text), best first."""
        return sorted(((self.overlap(shot, text, origin, box), text) for text in candidates), reverse=True)
