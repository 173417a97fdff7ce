"""The rodeo field behind the play: sky, mesas, a rail fence and a sandy arena.

Drawn on an 800 x 600 canvas (the visible 100 x 75 world units at 8 px
each) and saved at PX, a power-of-two size that the game uploads as it is,
with no resampling at start-up; the game stretches it over the window. The
game swaps two versions every 0 to 0.25 s, so `variant` changes only small
things: drifting dust motes, grass tips in the breeze and heat shimmer over
the horizon.
The sand stays light and calm, most of all where the game writes its black
texts (left of centre, from about world y 40 down to y 5).
"""
import math
import random

import numpy as np
from PIL import Image

from common import OUTLINE, fmt, render_svg

W, H = 800, 600
# Picture size of the full-screen pictures: 1024 wide keeps more than the
# window's 800 columns; 512 rows give 600 lines a slight vertical stretch
# but half the texture memory (and start-up work) of 1024.
PX = (1024, 512)
# Rendered at twice the canvas and scaled down with a Lanczos filter:
# librsvg lays text out badly under a stretch that differs per axis.
OVERSAMPLE = 2
HORIZON = 132          # where the arena sand begins (pixels from the top)

# Pixel rectangles (x0, y0, x1, y1) kept free of props, for the banner texts
# "level 2" at world (-35, 30), "game over" at (-35, 35), "N roped" at (-35, 10).
CALM = [(96, 250, 380, 560)]


def render_picture(svg, svg_keep=None, env=None):
    """Render a full-screen picture drawn on the W x H canvas at PX; RGB uint8."""
    big = render_svg(svg, W * OVERSAMPLE, H * OVERSAMPLE, svg_keep, env=env)[:, :, :3]
    small = Image.fromarray(np.ascontiguousarray(big)).resize(PX, Image.LANCZOS)
    return np.asarray(small, dtype=np.uint8)


DEFS = f"""
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="{HORIZON}" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#fff3d2"/>
  <stop offset="1" stop-color="#fde3ad"/>
</linearGradient>
<radialGradient id="sunglow" cx="690" cy="46" r="120" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#fffbe6" stop-opacity="1"/>
  <stop offset="0.3" stop-color="#fff1bd" stop-opacity="0.8"/>
  <stop offset="1" stop-color="#fff1bd" stop-opacity="0"/>
</radialGradient>
<linearGradient id="sand" x1="0" y1="{HORIZON}" x2="0" y2="{H}" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#f5dcaa"/>
  <stop offset="1" stop-color="#f0cf94"/>
</linearGradient>
<linearGradient id="rail" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#d2a26a"/>
  <stop offset="1" stop-color="#9d6c3c"/>
</linearGradient>
<filter id="grain" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">
  <feTurbulence type="fractalNoise" baseFrequency="0.55" numOctaves="2" seed="7"/>
  <feColorMatrix type="matrix" values="0 0 0 0 0.45  0 0 0 0 0.30  0 0 0 0 0.12  0 0 0 1.1 -0.52"/>
  <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="blotch" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">
  <feTurbulence type="fractalNoise" baseFrequency="0.006 0.018" numOctaves="3" seed="3"/>
  <feColorMatrix type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.38  0 0 0 0 0.16  0 0 0 0.9 -0.42"/>
  <feComposite in2="SourceGraphic" operator="in"/>
</filter>
"""


def shimmer_filter(variant):
    """Heat haze: a faint sideways wobble whose pattern differs per variant."""
    return (f'<filter id="haze{variant}" x="0" y="0" width="1" height="1">'
            f'<feTurbulence type="turbulence" baseFrequency="0.012 0.2" numOctaves="1" '
            f'seed="{11 + variant * 6}" result="t"/>'
            '<feDisplacementMap in="SourceGraphic" in2="t" scale="2.4" '
            'xChannelSelector="R" yChannelSelector="G"/></filter>')


def calm(x, y, margin=0):
    return any(x0 - margin <= x <= x1 + margin and y0 - margin <= y <= y1 + margin
               for x0, y0, x1, y1 in CALM)


def sky():
    clouds = []
    for cx, cy, s in ((150, 38, 1.0), (430, 24, 0.75), (560, 62, 0.6)):
        puffs = "".join(
            f'<ellipse cx="{fmt(cx + dx * s)}" cy="{fmt(cy + dy * s)}" '
            f'rx="{fmt(rx * s)}" ry="{fmt(ry * s)}"/>'
            for dx, dy, rx, ry in ((0, 0, 46, 15), (-30, 5, 28, 11), (28, 4, 30, 12),
                                   (-6, -9, 24, 13)))
        clouds.append(f'<g fill="#ffffff" fill-opacity="0.85">{puffs}</g>')
    return (f'<rect width="{W}" height="{HORIZON + 4}" fill="url(#sky)"/>'
            f'<circle cx="690" cy="46" r="120" fill="url(#sunglow)"/>'
            '<circle cx="690" cy="46" r="27" fill="#fff0a0" stroke="#ffd75e" stroke-width="4"/>'
            + "".join(clouds))


def horizon(variant):
    far = ("M 0,104 L 40,100 L 70,86 L 130,84 L 150,98 L 230,102 L 270,92 "
           "L 300,80 L 380,78 L 400,92 L 470,100 L 560,98 L 600,88 L 640,86 "
           "L 660,96 L 740,100 L 800,95 L 800,140 L 0,140 Z")
    near = ("M 0,118 C 80,108 160,114 240,112 C 330,109 420,118 520,113 "
            "C 620,108 700,116 800,110 L 800,140 L 0,140 Z")
    return (f'<g filter="url(#haze{variant})">'
            f'<path d="{far}" fill="#ebcda4" stroke="#d9b585" stroke-width="1.5"/>'
            f'<path d="{near}" fill="#d8d690"/>'
            f'<rect x="0" y="124" width="{W}" height="16" fill="#d2d488"/></g>')


def fence():
    posts = "".join(
        f'<rect x="{x - 6}" y="104" width="12" height="50" rx="2" fill="url(#rail)" '
        f'stroke="{OUTLINE}" stroke-width="1.6"/>'
        f'<rect x="{x - 7}" y="101" width="14" height="6" rx="2" fill="#c08e58" '
        f'stroke="{OUTLINE}" stroke-width="1.4"/>'
        for x in range(30, W, 124))
    rails = "".join(
        f'<rect x="-4" y="{y}" width="{W + 8}" height="9" rx="3" fill="url(#rail)" '
        f'stroke="{OUTLINE}" stroke-width="1.6"/>'
        f'<path d="M 0,{y + 3} L {W},{y + 3}" stroke="#e3b985" stroke-width="1.2"/>'
        for y in (114, 134))
    shadow = (f'<path d="M 0,150 L {W},150 L {W},160 L 0,160 Z" fill="#b8894e" '
              'fill-opacity="0.18"/>')
    return shadow + rails + posts


def sand():
    base = f'<rect x="0" y="{HORIZON}" width="{W}" height="{H - HORIZON}" fill="url(#sand)"/>'
    texture = (f'<rect x="0" y="{HORIZON}" width="{W}" height="{H - HORIZON}" '
               'fill="#000" filter="url(#blotch)" opacity="0.4"/>'
               f'<rect x="0" y="{HORIZON}" width="{W}" height="{H - HORIZON}" '
               'fill="#000" filter="url(#grain)" opacity="0.35"/>')
    # Rake marks: long faint arcs, skipped where the texts go.
    rakes = []
    rng = random.Random(1882)
    for _ in range(14):
        x = rng.uniform(40, 760)
        y = rng.uniform(190, 580)
        if calm(x, y, 90):
            continue
        length = rng.uniform(60, 120)
        rakes.append(
            f'<path d="M {fmt(x)},{fmt(y)} q {fmt(length / 2)},{fmt(-8)} {fmt(length)},0" '
            'fill="none" stroke="#d9b57a" stroke-width="2" stroke-linecap="round" '
            'opacity="0.7"/>'
            f'<path d="M {fmt(x)},{fmt(y + 2.5)} q {fmt(length / 2)},{fmt(-8)} '
            f'{fmt(length)},0" fill="none" stroke="#fbebc8" stroke-width="1.4" '
            'stroke-linecap="round" opacity="0.8"/>')
    return base + texture + "".join(rakes)


def hoofprints():
    prints = []
    rng = random.Random(77)
    x, y = 430.0, 560.0
    for i in range(14):
        x += 38 + rng.uniform(-6, 6)
        y -= 22 + rng.uniform(-4, 4)
        if x > 780 or y < 180:
            break
        dx = 7 if i % 2 else -7
        # A cloven print: two half-ovals side by side, open towards the heel.
        for ox in (-2.6, 2.6):
            prints.append(
                f'<path d="M {fmt(x + dx + ox - 2)},{fmt(y + 3)} '
                f'C {fmt(x + dx + ox - 2.4)},{fmt(y - 4)} {fmt(x + dx + ox + 2.4)},{fmt(y - 4)} '
                f'{fmt(x + dx + ox + 2)},{fmt(y + 3)} Z" fill="#c89d62" '
                'stroke="#a8804a" stroke-width="0.8" opacity="0.75"/>')
    return "".join(prints)


def pebbles():
    out = []
    rng = random.Random(5)
    for _ in range(60):
        x = rng.uniform(10, 790)
        y = rng.uniform(170, 595)
        if calm(x, y, 20):
            continue
        r = rng.uniform(1.5, 3.2)
        out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 1.4)}" ry="{fmt(r)}" '
                   'fill="#c9a575" stroke="#a07e52" stroke-width="0.8"/>'
                   f'<ellipse cx="{fmt(x - r * 0.3)}" cy="{fmt(y - r * 0.35)}" '
                   f'rx="{fmt(r * 0.5)}" ry="{fmt(r * 0.3)}" fill="#f2dfbd"/>')
    return "".join(out)


def bale(x, y, w=54, h=30):
    """A straw bale, its bottom-left corner at (x, y + h)."""
    straws = "".join(
        f'<path d="M {fmt(x + 5)},{fmt(y + k)} L {fmt(x + w - 5)},{fmt(y + k + 1.5)}" '
        'stroke="#c9a038" stroke-width="1.2" stroke-linecap="round"/>'
        for k in range(7, h - 3, 6))
    bands = "".join(
        f'<path d="M {fmt(x + b)},{fmt(y + 1)} L {fmt(x + b + 1)},{fmt(y + h - 1)}" '
        'stroke="#9a5a2a" stroke-width="2.2"/>'
        for b in (w * 0.28, w * 0.7))
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{w}" height="{h}" rx="5" '
            f'fill="#efd27a" stroke="{OUTLINE}" stroke-width="1.6"/>{straws}{bands}'
            f'<rect x="{fmt(x + 2)}" y="{fmt(y + 2)}" width="{w - 4}" height="5" rx="2" '
            'fill="#f8e6a4"/>')


def props():
    """Hay by the fence and a wagon wheel leaning on it: rodeo odds and ends."""
    shadow = ('<ellipse cx="104" cy="190" rx="70" ry="8" fill="#8a6a3a" fill-opacity="0.18"/>'
              '<ellipse cx="668" cy="186" rx="36" ry="6" fill="#8a6a3a" fill-opacity="0.18"/>')
    spokes = "".join(
        f'<path d="M 0,0 L {fmt(22 * math.cos(a))},{fmt(22 * math.sin(a))}" '
        f'stroke="#8a5a30" stroke-width="3"/>'
        for a in (k * math.pi / 5 for k in range(10)))
    wheel = (f'<g transform="translate(462,146) scale(1,0.96)">'
             f'<circle r="24" fill="none" stroke="{OUTLINE}" stroke-width="8"/>'
             '<circle r="24" fill="none" stroke="#a8713e" stroke-width="5"/>'
             f'{spokes}<circle r="6" fill="#a8713e" stroke="{OUTLINE}" stroke-width="1.6"/></g>')
    return (shadow + bale(48, 158) + bale(104, 160) + bale(76, 130, 52, 29)
            + bale(642, 156, 52, 28) + wheel)


TUFTS = [(40, 230), (710, 200), (620, 330), (760, 470), (470, 560), (40, 590),
         (560, 440), (250, 190), (440, 300), (690, 580), (20, 380)]


def grass(variant):
    out = []
    for i, (x, y) in enumerate(TUFTS):
        sway = 5.0 * math.sin(i * 1.7 + variant * 2.4)
        blades = []
        for k, (lean, hgt) in enumerate(((-28, 14), (-10, 20), (6, 24), (22, 17), (36, 11))):
            a = math.radians(lean + sway)
            tx, ty = math.sin(a) * hgt, -math.cos(a) * hgt
            colour = "#89ad3c" if k % 2 else "#6e932b"
            blades.append(
                f'<path d="M {fmt(-2 + k)},0 Q {fmt(tx * 0.3)},{fmt(ty * 0.6)} '
                f'{fmt(tx)},{fmt(ty)} Q {fmt(tx * 0.3 + 2)},{fmt(ty * 0.6)} '
                f'{fmt(k + 0.5)},0 Z" fill="{colour}" stroke="#4d6b1c" '
                'stroke-width="0.9" stroke-linejoin="round"/>')
        out.append(f'<g transform="translate({x},{y})">{"".join(blades)}</g>')
    return "".join(out)


def dust(variant):
    """Sunlit dust motes drifting above the sand, in different places per variant."""
    rng = random.Random(400 + variant)
    out = []
    for _ in range(70):
        x = rng.uniform(0, W)
        y = rng.uniform(HORIZON + 10, H)
        if calm(x, y, 10):
            continue
        r = rng.uniform(0.8, 2.0)
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#fffaf0" '
                   f'fill-opacity="{fmt(rng.uniform(0.45, 0.8))}"/>')
    return "".join(out)


def field_group(variant):
    """Everything in the field; `variant` 0 or 1 picks the flicker version."""
    return (sky() + horizon(variant) + sand() + fence() + props() + hoofprints() + pebbles()
            + grass(variant) + dust(variant))


def field_defs(variant):
    return DEFS + shimmer_filter(variant)
