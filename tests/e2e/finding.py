"""Finds the stump and the bull in screenshots of the play field by laying
their own pictures over it, as the game draws them: the stump 8x8 units
(64x64 px) on whole-number points, the bull's body 30x15 units (240x120 px),
turned half a circle once roped."""
import os

import numpy

from lettering import INK, black
from pictures import CELL, HEIGHT, WIDTH, blobs, cell_grid, load_rgba, opened, to_pixel, to_world

WHOLE_WINDOW = (0, 0, WIDTH, HEIGHT)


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
        window pixels); parts off the window count as no match. Lettering
        drawn over the sprite is left out, as long as at least half of the
        sprite shows."""
        centres = numpy.rint(numpy.asarray(centres, float)).astype(int)
        ys = centres[:, 1:2] + self.rows[None, :]
        xs = centres[:, 0:1] + self.cols[None, :]
        inside = (ys >= 0) & (ys < HEIGHT) & (xs >= 0) & (xs < WIDTH)
        flat = shot.reshape(-1, 3)
        index = numpy.clip(ys, 0, HEIGHT - 1) * WIDTH + numpy.clip(xs, 0, WIDTH - 1)
        seen = flat[index].astype(numpy.float32)
        diff = numpy.where(inside, numpy.abs(seen - self.colours[None, :, :]).mean(axis=2), 255.0)
        shown = ~(inside & (seen.max(axis=2) < INK))
        count = shown.sum(axis=1)
        mean = numpy.where(shown, diff, 0.0).sum(axis=1) / numpy.maximum(count, 1)
        return numpy.where(count * 2 >= len(self.rows), mean, 255.0)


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
    """The stump and bull pictures as templates."""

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
    changed = cell_grid(field.changed(shot) & ~black(shot, WHOLE_WINDOW), 24)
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
BULL_LEAST_SHOWN = 4000  # pixels of the 240 x 120 body that must show


class BullSighting:
    """Where the bull's body was seen (window px and world units), which
    picture matched it and how well (mean difference per channel)."""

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
    # The lettering of the banner may lie over the bull and join it in one
    # solid thing: the bull is the one with the most to show besides the
    # lettering, and it lies where that shows.
    ink = black(shot, WHOLE_WINDOW)
    body = changed & ~ink

    def box(mask, blob):
        return mask[blob.top * CELL:(blob.bottom + 1) * CELL, blob.left * CELL:(blob.right + 1) * CELL]

    thing = max(solid, key=lambda b: box(body, b).sum())
    guess = thing.centre()
    if box(ink, thing).any():
        rows, cols = numpy.nonzero(box(body, thing))
        if len(rows) < BULL_LEAST_SHOWN:
            return None
        guess = (thing.left * CELL + cols.mean(), thing.top * CELL + rows.mean())
    templates = templates or sprites.bulls + sprites.roped_bulls
    score, centre, template = best_match(templates, shot, guess, 24, 4)
    score, centre, template = best_match([sprites.fine[template.name]], shot, centre, 3, 1)
    if score > BULL_MATCH:
        return None
    return BullSighting(score, centre, template)
