"""Reads the game's black lettering in screenshots: the "level %i" banner,
the two game-over lines, the best score, "paused" and how to go on, and the
keys on the instructions screen."""
import os

import numpy
from PIL import Image, ImageDraw, ImageFont

from pictures import HEIGHT, WIDTH

# Nothing else the game draws is this dark: the darkest outline of any
# picture is about (42, 30, 20).
INK = 25

# Where the game letters its lines: the pen's start (window pixels) and a box
# round the whole line. "level %i" starts at world (-35, 30); "game over" at
# (-35, 35) and "%i roped" at (-35, 10), below it.
BANNER = (120, 360), (100, 150, 800, 440)
GAME_OVER = (120, 320), (100, 130, 800, 380)
TALLY = (120, 520), (100, 370, 800, 528)
# The small best-score line under the tally, from world (-35, 2), and
# "paused" high on the field, from (-27, 55).
BEST = (120, 584), (100, 530, 800, 600)
PAUSED = (184, 160), (150, 40, 760, 200)
# How to go on, small and centred under "paused" (its pen at world y 46),
# and the keys, smaller, centred at world y 13.75 on the instructions
# screen: see centred() below.
def paused_hint(data_dir, text):
    return centred(data_dir, text, 0.08, 232), (150, 180, 650, 250)


def keys(data_dir, text):
    return centred(data_dir, text, 0.043, 490), (50, 450, 750, 505)
# The timing setting under the title's sign: its pen starts at world x
# -1.75 per letter, y 40.
def title_timing(text):
    return (400 - 14 * len(text), 280), (120, 200, 680, 300)


def centred(data_dir, text, scale, y):
    """The pen start of a line centred on the window's middle: half its
    width (glyph pixels at 96 to the em, `scale` world units each, 8 window
    pixels to the unit) left of x = 400, on the baseline y."""
    font = ImageFont.truetype(os.path.join(data_dir, "fonts", "handwriting.ttf"), 96)
    return int(round(400 - 4 * scale * font.getlength(text))), y


def black(shot, box):
    """Which pixels of the box (left, top, right, bottom; window pixels) are
    lettering."""
    left, top, right, bottom = box
    return shot[top:bottom, left:right].max(axis=2) < INK


def amount(shot, box):
    """How many pixels of lettering lie in the box."""
    return int(black(shot, box).sum())


def shown(line, least=300):
    """A check that the line (pen start, box) holds some lettering."""
    return lambda shot: amount(shot, line[1]) > least


# The lettering: glyphs rendered from the 72-point font at 96 dpi (96 pixels
# to the em) and drawn at a quarter of a world unit per glyph pixel, that is
# 2 window pixels: 192 pixels to the em on screen. The small lines are drawn
# at 0.08 (the best score) and 0.1 (the title's timing) of a unit per pixel.
TEXT_EM = 192
BEST_EM = 61
TITLE_TIMING_EM = 77
KEYS_EM = 33


class Reader:
    """Reads a line of the game's lettering by laying candidate texts,
    rendered from the game's own font, over the black pixels on screen."""

    def __init__(self, data_dir, em=TEXT_EM):
        self.font = ImageFont.truetype(os.path.join(data_dir, "fonts", "handwriting.ttf"), em)

    def ink(self, text, origin, margin):
        """The text's ink on a window-sized canvas widened by `margin` all round."""
        canvas = Image.new("L", (WIDTH + 2 * margin, HEIGHT + 2 * margin), 0)
        ImageDraw.Draw(canvas).text((origin[0] + margin, origin[1] + margin), text,
                                    fill=255, font=self.font, anchor="ls")
        return numpy.asarray(canvas) > 128

    def overlap(self, shot, text, origin, box, reach=12):
        """Best intersection-over-union of the text's ink and the black
        pixels in the box, over small shifts of the text."""
        left, top, right, bottom = box
        seen = black(shot, box)
        ink = self.ink(text, origin, reach)
        best = 0.0
        for dy in range(-reach, reach + 1, 2):
            for dx in range(-reach, reach + 1, 2):
                shifted = ink[reach + top - dy:reach + bottom - dy, reach + left - dx:reach + right - dx]
                union = (shifted | seen).sum()
                if union:
                    best = max(best, float((shifted & seen).sum()) / union)
        return best

    def read(self, shot, line, candidates):
        """The candidates as (overlap, text), best first, for the line
        (pen start, box) such as BANNER."""
        origin, box = line
        return sorted(((self.overlap(shot, text, origin, box), text) for text in candidates), reverse=True)
