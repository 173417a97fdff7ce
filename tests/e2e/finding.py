"""Lays the bull's own pictures over a screenshot of the play field, as the
game draws them, to tell how the bull is drawn where the trace says it is:
upright or turned half a circle once roped. The body's picture is drawn 30
by 15 world units (240x120 pixels of the 800x600 view)."""
import os

import numpy

from lettering import INK
from pictures import HEIGHT, WIDTH, load_rgba

BODY = (240, 120)  # the body's picture on the view, pixels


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
    """The bull's pictures as templates: each upright and, as the roped
    bull is drawn, turned half a circle about its centre; sparse samples for
    the search, denser ones for the final fit."""

    def __init__(self, data_dir):
        images = os.path.join(data_dir, "images")
        self.bulls, self.roped_bulls, self.fine = [], [], {}
        for i in range(1, 7):
            for suffix in ("", "r"):
                name = "bull%d%s" % (i, suffix)
                body = load_rgba(os.path.join(images, name + ".png"), BODY)
                turned = body[::-1, ::-1].copy()
                self.bulls.append(Template(body, name, step=8))
                self.roped_bulls.append(Template(turned, name + " turned", step=8))
                self.fine[name] = Template(body, name, step=3)
                self.fine[name + " turned"] = Template(turned, name + " turned", step=3)
