"""The tree stump the chain is tied to: five looping frames, 8 x 8 world units.

Drawn in a 64 x 64 space (one texel per screen pixel at the game's scale).
What moves: a fly circling over the cut face and grass tufts swaying at the
foot; everything else stays still so the stump reads as one solid object.
"""
import math

from common import OUTLINE, fmt, svg_doc

FRAMES = 5
PX = 64

BARK = "#7b5030"
BARK_DARK = "#5a3820"
WOOD = "#efcf98"
RING = "#bf8f56"
GRASS = "#6f9a2e"
GRASS_LIGHT = "#9cc447"

DEFS = f"""
<linearGradient id="bark" x1="13" y1="0" x2="51" y2="0" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{BARK_DARK}"/>
  <stop offset="0.35" stop-color="{BARK}"/>
  <stop offset="0.7" stop-color="#8e6240"/>
  <stop offset="1" stop-color="{BARK_DARK}"/>
</linearGradient>
<radialGradient id="cut" cx="31" cy="25" r="17" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#f7dfae"/>
  <stop offset="1" stop-color="{WOOD}"/>
</radialGradient>
"""


def _stroke(width):
    return (f'stroke="{OUTLINE}" stroke-width="{fmt(width)}" '
            'stroke-linejoin="round" stroke-linecap="round"')


def tuft(x, y, sway, scale=1.0):
    """Three grass blades rooted at (x, y), tips leaning by `sway` degrees."""
    blades = []
    for lean, height, colour in ((-22, 9, GRASS), (4, 12, GRASS_LIGHT), (26, 8, GRASS)):
        a = math.radians(lean + sway)
        tx = math.sin(a) * height * scale
        ty = -math.cos(a) * height * scale
        cx, cy = tx * 0.3, ty * 0.6
        blades.append(
            f'<path d="M -1.4,0 Q {fmt(cx)},{fmt(cy)} {fmt(tx)},{fmt(ty)} '
            f'Q {fmt(cx + 1.2)},{fmt(cy)} 1.4,0 Z" fill="{colour}" '
            f'stroke="#3d5a17" stroke-width="0.7" stroke-linejoin="round"/>')
    return f'<g transform="translate({fmt(x)},{fmt(y)})">{"".join(blades)}</g>'


def fly(phase):
    """A fly on a small loop above the cut face, wings up and down."""
    x = 32 + 13 * math.cos(phase)
    y = 11 + 4.5 * math.sin(phase)
    facing = -1 if math.sin(phase) > 0 else 1     # flies the way it's going
    wing_up = (round(phase / (2 * math.pi) * FRAMES) % 2) == 0
    wy = -3.2 if wing_up else -2.2
    wings = (f'<ellipse cx="-1.2" cy="{fmt(wy)}" rx="2.1" ry="1.3" '
             'fill="#eef6ff" fill-opacity="0.85" stroke="#4a5560" stroke-width="0.5"/>'
             f'<ellipse cx="0.8" cy="{fmt(wy + 0.3)}" rx="1.8" ry="1.1" '
             'fill="#eef6ff" fill-opacity="0.85" stroke="#4a5560" stroke-width="0.5"/>')
    body = (f'<ellipse cx="0" cy="0" rx="2.4" ry="1.5" fill="#26282c"/>'
            f'<circle cx="2.2" cy="-0.3" r="1.1" fill="#26282c"/>'
            f'<circle cx="2.6" cy="-0.6" r="0.45" fill="#c0392b"/>')
    trail = (f'<path d="M {fmt(-4 * facing)},0.5 q {fmt(-2.5 * facing)},-2 '
             f'{fmt(-5 * facing)},0" fill="none" stroke="#5b5048" stroke-width="0.5" '
             'stroke-dasharray="1 1.2" opacity="0.7"/>')
    return (f'<g transform="translate({fmt(x)},{fmt(y)}) scale({facing},1)">'
            f"{trail}{wings}{body}</g>")


def stump_group(phase):
    shadow = '<ellipse cx="33" cy="55" rx="26" ry="5.5" fill="#3b2a10" fill-opacity="0.25"/>'
    roots = ("M 10,56 C 13,54 14,50 15,46 L 49,46 C 50,50 52,54 56,56 "
             "C 50,58 46,55 43,57 C 38,59 27,59 22,57 C 18,56 14,58 10,56 Z")
    trunk = ("M 14,25 C 14,33 15,41 14,49 C 20,53 44,53 50,49 "
             "C 49,41 50,33 50,25 Z")
    grooves = "".join(
        f'<path d="M {x},{y0} C {x + d},{(y0 + y1) / 2} {x - d},{(y0 + y1) / 2} {x},{y1}" '
        f'fill="none" stroke="{BARK_DARK}" stroke-width="1.1" stroke-linecap="round"/>'
        for x, y0, y1, d in ((19, 31, 49, 1.5), (26, 33, 51, -1.2), (34, 32, 52, 1.0),
                             (41, 31, 51, -1.4), (46, 30, 47, 1.2)))
    cut = '<ellipse cx="32" cy="25" rx="18" ry="7.5"'
    rings = "".join(
        f'<ellipse cx="{fmt(31 + k * 0.3)}" cy="25" rx="{fmt(rx)}" ry="{fmt(ry)}" '
        f'fill="none" stroke="{RING}" stroke-width="0.8"/>'
        for k, (rx, ry) in enumerate(((13.5, 5.4), (9.5, 3.8), (5.5, 2.2))))
    crack = (f'<path d="M 31,25 L 37,22.5 L 40,23" fill="none" stroke="{RING}" '
             'stroke-width="0.9" stroke-linecap="round"/>')
    sway = 9.0 * math.sin(phase)
    sway2 = 9.0 * math.sin(phase + 1.9)
    return (f"{shadow}"
            f'<path d="{roots}" fill="{BARK_DARK}" {_stroke(1.2)}/>'
            f'<path d="{trunk}" fill="url(#bark)" {_stroke(1.3)}/>'
            f"{grooves}"
            f'{cut} fill="url(#cut)" {_stroke(1.3)}/>'
            f'{rings}{crack}<circle cx="32" cy="25" r="1" fill="{RING}"/>'
            f"{tuft(9, 57, sway)}{tuft(53, 57, sway2, 0.85)}{tuft(40, 59, sway, 0.6)}"
            f"{fly(phase)}")


def stump_svg(frame):
    phase = 2.0 * math.pi * frame / FRAMES
    return svg_doc(PX, PX, f"0 0 {PX} {PX}", stump_group(phase), DEFS)
