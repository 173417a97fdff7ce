"""The title and instructions screens: the field, a sign and handwritten lettering.

Both are full-screen pictures on the field's canvas, at its picture size,
drawn over the play field so the game feels like one place. Their lettering
is Leckerli One, a bold round script that reads well large (found through
the fontconfig set up by common.font_env); the game's own narrower
marker hand prints the texts during play.
"""
import bull
import chain
import field
import stump
from common import OUTLINE, fmt, svg_doc

FONT = "Leckerli One"
INK = "#3a1d0c"

SIGN_DEFS = """
<linearGradient id="plank" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#efc68c"/>
  <stop offset="1" stop-color="#d39a5b"/>
</linearGradient>
<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fff8e6"/>
  <stop offset="1" stop-color="#f8e7c2"/>
</linearGradient>
"""


def text(x, y, size, words, anchor="middle", fill=INK, extra=""):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{FONT}" '
            f'font-size="{fmt(size)}" text-anchor="{anchor}" fill="{fill}" {extra}>'
            f"{words}</text>")


def bull_at(x, y, scale, frame=1, swing=14.0):
    """A whole bull as the game assembles it: four legs behind, body on top."""
    phase = 6.283185307179586 * frame / bull.FRAMES
    legs = "".join(
        f'<g transform="translate({off},6) rotate({fmt(-a)})">{bull.leg_group()}</g>'
        for off, a in ((-10, swing), (-8.5, -swing), (-3, swing), (-1.5, -swing)))
    return (f'<g transform="translate({fmt(x)},{fmt(y)}) scale({fmt(scale)})">'
            f"{legs}{bull.body_group(phase)}</g>")


def stump_at(x, y, size, frame=0):
    """The stump picture, its centre at (x, y), `size` pixels square."""
    s = size / stump.PX
    half = stump.PX / 2
    phase = 6.283185307179586 * frame / stump.FRAMES
    return (f'<g transform="translate({fmt(x)},{fmt(y)}) scale({fmt(s)}) '
            f'translate({-half},{-half})">{stump.stump_group(phase)}</g>')


def chain_between(x1, y1, x2, y2, unit):
    """Links every 2 units from (x2, y2) towards (x1, y1), as the game lays them."""
    import math
    dx, dy = x1 - x2, y1 - y2
    length = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx))
    w, h = chain.PX
    s = 3.5 * unit / w
    links = []
    step = 2 * unit
    n = int(length // step) + 1
    for i in range(n):
        t = i * step / length
        cx, cy = x2 + dx * t, y2 + dy * t
        links.append(f'<g transform="translate({fmt(cx)},{fmt(cy)}) rotate({fmt(angle)}) '
                     f'scale({fmt(s)}) translate({-w / 2},{-h / 2})">{chain.link_group()}</g>')
    return "".join(links)


def dust_cloud(x, y, scale):
    puffs = "".join(
        f'<circle cx="{fmt(x + dx * scale)}" cy="{fmt(y + dy * scale)}" r="{fmt(r * scale)}" '
        'fill="#fbeed2" fill-opacity="0.85" stroke="#e2c594" stroke-width="2"/>'
        for dx, dy, r in ((0, 0, 18), (-22, 8, 14), (-40, -4, 11), (-56, 10, 8),
                          (-14, -14, 12), (-70, 0, 5)))
    return f"<g>{puffs}</g>"


def all_defs():
    return (field.field_defs(0) + bull.defs() + stump.DEFS + chain.DEFS + SIGN_DEFS)


def title_svg():
    sign = ('<path d="M 250,20 L 220,62 M 550,20 L 580,62" stroke="#7a5632" '
            'stroke-width="5" stroke-linecap="round"/>'
            '<rect x="120" y="56" width="560" height="150" rx="22" fill="url(#plank)" '
            f'stroke="{OUTLINE}" stroke-width="4"/>'
            '<path d="M 140,106 C 300,98 500,112 660,104 M 140,160 C 320,166 480,152 660,160" '
            'fill="none" stroke="#c48a4e" stroke-width="2.5" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#8d8d8d" stroke="{OUTLINE}" '
                      'stroke-width="1.5"/>'
                      for x, y in ((142, 78), (658, 78), (142, 184), (658, 184))))
    title = (text(404, 170, 118, "Stampedo", fill="#fff1cf",
                  extra=f'stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round"')
             + text(404, 170, 118, "Stampedo", fill="#fff1cf")
             + text(400, 166, 118, "Stampedo", fill="#b5472a"))
    # The bull charges at the stump it is chained to; the chain leaves its neck
    # where the game holds the rope (3 units ahead of centre, 2 below),
    # under the body as in play.
    bx, by = 360, 392
    scene = (dust_cloud(180, 455, 1.4)
             + stump_at(680, 440, 110)
             + chain_between(680, 414, bx + 3 * 11, by + 2 * 11, 11)
             + bull_at(bx, by, 11))
    hint = (text(400, 566, 42, "click to continue", fill=INK,
                 extra='stroke="#fff6dc" stroke-width="8" stroke-linejoin="round"')
            + text(400, 566, 42, "click to continue", fill=INK))
    body = field.field_group(0) + sign + title + scene + hint
    return svg_doc(field.W, field.H, f"0 0 {field.W} {field.H}", body, all_defs())


STEPS = [
    ("Circle the stump quickly", "to tie the chain to it."),
    ("Then circle the bull with the chain", "to rope it."),
    ("Each level brings a faster bull.", ""),
    ("A bull that reaches escape speed", "gets away: the game is over."),
]


def instructions_svg():
    board = ('<rect x="50" y="30" width="700" height="540" rx="26" fill="url(#paper)" '
             f'stroke="{OUTLINE}" stroke-width="4"/>'
             '<rect x="64" y="44" width="672" height="512" rx="18" fill="none" '
             'stroke="#c99a5c" stroke-width="2.5" stroke-dasharray="10 7"/>')
    heading = text(400, 104, 58, "How to rope a bull", fill="#b5472a")
    lines = []
    y = 170
    for first, second in STEPS:
        lines.append(text(210, y, 30, first, anchor="start"))
        if second:
            lines.append(text(210, y + 36, 30, second, anchor="start"))
        y += 88 if second else 64
    icons = (stump_at(138, 170, 78)
             + bull_at(140, 262, 3.6)
             # "faster": three chevrons; "escape": an arrow running off the board.
             + "".join(f'<path d="M {x},322 l 14,13 l -14,13" fill="none" stroke="#b5472a" '
                       'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
                       for x in (112, 134, 156))
             + '<path d="M 104,414 l 34,0 l 0,-11 l 26,19 l -26,19 l 0,-11 l -34,0 z" '
               f'fill="#b5472a" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
    # The band above "Click to start!" is left free: the game letters the
    # keys there (P, M, T, F11, Escape) in its own hand.
    footer = text(400, 538, 44, "Click to start!", fill="#b5472a")
    body = field.field_group(0) + board + heading + "".join(lines) + icons + footer
    return svg_doc(field.W, field.H, f"0 0 {field.W} {field.H}", body, all_defs())
