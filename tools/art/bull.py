"""The bull: six running body frames facing right, their mirrors, and the leg.

Drawing space is the game's own: one SVG unit is one world unit, x to the
right, SVG y downwards (world y = -SVG y), origin at the body's centre. The
body quad is 30 x 15 units; the game hangs four legs from it at x = -10,
-8.5, -3 and -1.5, each leg quad 10 x 10 centred 6 units below the centre and
swung by up to 20 degrees, so the belly must cover the leg tops down to about
5.2 units below the centre along x = -12 .. +0.5.
"""
import math

from common import OUTLINE, fmt, svg_doc

FRAMES = 6
BODY_PX = (256, 128)
LEG_PX = (64, 64)

HIDE = "#9c5430"       # chestnut coat
HIDE_DARK = "#6f3519"
HIDE_LIGHT = "#c0764a"
MUZZLE = "#efc9a4"
HORN = "#f6ebcd"
HORN_TIP = "#9b8660"
HOOF = "#3b2a22"

DEFS = f"""
<linearGradient id="coat" x1="0" y1="-7" x2="0" y2="6" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{HIDE_LIGHT}"/>
  <stop offset="0.45" stop-color="{HIDE}"/>
  <stop offset="1" stop-color="{HIDE_DARK}"/>
</linearGradient>
<linearGradient id="horn" x1="6.0" y1="-4.6" x2="11.0" y2="-6.4" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{HORN}"/>
  <stop offset="0.7" stop-color="{HORN}"/>
  <stop offset="1" stop-color="{HORN_TIP}"/>
</linearGradient>
<linearGradient id="leg" x1="-1" y1="0" x2="1" y2="0" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="{HIDE_DARK}"/>
  <stop offset="0.4" stop-color="{HIDE}"/>
  <stop offset="1" stop-color="{HIDE_DARK}"/>
</linearGradient>
<clipPath id="headclip"><path d="{{HEAD}}"/></clipPath>
"""

TORSO = (
    "M -12.0,-3.4 "
    "C -9.5,-4.3 -6.0,-4.6 -3.6,-5.5 "       # back rising to the hump
    "C -2.0,-6.7 0.6,-6.8 2.0,-5.8 "         # shoulder hump
    "L 4.6,-3.9 "                            # neck, under the head
    "C 5.6,-1.6 5.4,1.6 3.6,3.6 "            # throat and dewlap
    "C 2.6,4.9 1.4,5.7 -0.4,5.7 "            # brisket
    "C -3.5,5.7 -6.0,5.1 -7.9,5.2 "          # belly
    "C -10.2,5.4 -12.0,5.2 -12.8,3.6 "       # flank to the rump
    "C -13.4,1.7 -13.6,-1.6 -12.0,-3.4 Z"    # rump
)

# Open outline: the back of the head merges into the neck without a seam.
HEAD_OUTLINE = (
    "M 3.2,-4.3 "
    "C 5.0,-5.5 8.0,-5.3 9.4,-3.8 "
    "C 10.8,-2.4 12.4,-0.8 12.9,0.9 "
    "C 13.5,2.8 12.5,4.3 10.7,4.4 "
    "C 8.9,4.5 7.4,3.6 6.3,2.3 "
    "C 5.0,0.9 3.6,0.3 2.8,-1.0"
)
HEAD = HEAD_OUTLINE + " Z"


def _stroke(width):
    return (f'stroke="{OUTLINE}" stroke-width="{fmt(width)}" '
            'stroke-linejoin="round" stroke-linecap="round"')


def tail(phase):
    """Tail from the hip, hanging over the rump and flicking as the bull runs."""
    angle = 1.0 + 6.0 * math.sin(phase + 2.0)
    bend = 0.35 * math.sin(phase + 1.0)
    tip_x, tip_y = -1.4 + bend, 5.0
    path = (f"M 0,0 C -1.3,0.2 {fmt(-2.0 + bend)},1.4 {fmt(-1.9 + bend)},2.8 "
            f"C {fmt(-1.8 + bend)},3.8 {fmt(tip_x - 0.1)},4.4 {fmt(tip_x)},{fmt(tip_y)}")
    tuft = (f"M {fmt(tip_x)},{fmt(tip_y - 0.6)} "
            "c -0.8,0.3 -0.9,1.4 -0.35,2.0 c 0.3,-0.35 0.55,-0.35 0.75,-0.1 "
            "c 0.15,-0.35 0.55,-0.45 0.85,-0.3 c 0.1,-0.8 -0.45,-1.6 -1.25,-1.6 z")
    return (f'<g transform="translate(-12.0,-3.2) rotate({fmt(angle)})">'
            f'<path d="{path}" fill="none" {_stroke(0.8)}/>'
            f'<path d="{path}" fill="none" stroke="{HIDE}" stroke-width="0.4" '
            'stroke-linecap="round"/>'
            f'<path d="{tuft}" fill="{HIDE_DARK}" {_stroke(0.22)}/></g>')


def head(phase):
    """Lowered head with horns, ear, angry brow and nose ring, nodding at the neck."""
    angle = 3.0 * math.sin(phase + 0.8)
    far_horn = ('<path d="M 5.0,-4.4 C 5.1,-5.9 6.3,-6.5 8.0,-6.5 '
                'C 7.0,-6.0 6.6,-5.3 6.5,-4.4 Z" '
                f'fill="{HORN_TIP}" {_stroke(0.25)}/>')
    ear = ('<path d="M 6.2,-3.7 C 4.9,-5.0 3.3,-5.3 2.2,-4.9 '
           'C 3.0,-3.7 4.7,-2.8 6.2,-2.8 Z" '
           f'fill="{HIDE}" {_stroke(0.25)}/>'
           '<path d="M 5.5,-3.5 C 4.6,-4.3 3.6,-4.6 3.0,-4.6 '
           'C 3.6,-3.8 4.5,-3.2 5.5,-3.1 Z" fill="#d9977a"/>')
    horn = ('<path d="M 5.7,-4.7 C 5.6,-6.4 8.2,-7.0 11.0,-6.4 '
            'C 9.3,-6.1 8.3,-5.4 7.9,-4.3 Z" '
            f'fill="url(#horn)" {_stroke(0.25)}/>')
    skull = f'<path d="{HEAD}" fill="url(#coat)"/>'
    muzzle = (f'<g clip-path="url(#headclip)">'
              f'<ellipse cx="11.7" cy="2.6" rx="2.3" ry="2.1" fill="{MUZZLE}"/>'
              '<path d="M 7.4,-5.0 C 8.0,-4.0 9.0,-3.4 10.2,-3.3 '
              'C 9.8,-4.2 9.1,-4.9 8.3,-5.3 Z" fill="#f4e4cf"/></g>')
    outline = f'<path d="{HEAD_OUTLINE}" fill="none" {_stroke(0.36)}/>'
    curls = ('<path d="M 6.6,-5.0 c 0.3,-0.5 0.9,-0.5 1.0,0 '
             'c 0.3,-0.5 0.9,-0.4 0.9,0.1" fill="none" '
             f'stroke="{HIDE_DARK}" stroke-width="0.24" stroke-linecap="round"/>')
    nostril = (f'<ellipse cx="12.55" cy="1.95" rx="0.3" ry="0.5" '
               f'transform="rotate(-25 12.55 1.95)" fill="{OUTLINE}"/>')
    mouth = (f'<path d="M 9.7,3.7 C 10.5,4.0 11.4,4.0 12.1,3.7" fill="none" '
             f'stroke="{OUTLINE}" stroke-width="0.18" stroke-linecap="round"/>')
    ring_d = ("M 12.0,3.0 C 11.3,3.5 11.4,4.8 12.2,4.9 "
              "C 13.0,5.0 13.2,3.8 12.65,3.15")
    ring = (f'<path d="{ring_d}" fill="none" stroke="#6b4a10" '
            'stroke-width="0.44" stroke-linecap="round"/>'
            f'<path d="{ring_d}" fill="none" stroke="#f2c53d" '
            'stroke-width="0.22" stroke-linecap="round"/>')
    eye = ('<ellipse cx="8.2" cy="-1.9" rx="0.82" ry="0.72" fill="#ffffff" '
           f'{_stroke(0.16)}/>'
           f'<circle cx="8.55" cy="-1.8" r="0.42" fill="{OUTLINE}"/>'
           '<circle cx="8.68" cy="-1.96" r="0.13" fill="#ffffff"/>')
    brow = (f'<path d="M 7.0,-3.15 L 9.4,-2.4" stroke="{OUTLINE}" '
            'stroke-width="0.46" stroke-linecap="round"/>')
    return (f'<g transform="rotate({fmt(angle)} 4.0 -2.0)">'
            f"{far_horn}{skull}{muzzle}{outline}{ear}{horn}{curls}"
            f"{nostril}{mouth}{ring}{eye}{brow}</g>")


def torso():
    haunch = ('<path d="M -10.4,-2.2 C -8.7,-0.8 -8.4,2.2 -9.2,4.4" fill="none" '
              f'stroke="{HIDE_DARK}" stroke-width="0.24" stroke-linecap="round"/>')
    shoulder = ('<path d="M -3.0,-4.2 C -1.4,-2.2 -1.1,1.6 -1.9,4.6" fill="none" '
                f'stroke="{HIDE_DARK}" stroke-width="0.24" stroke-linecap="round"/>')
    shine = ('<path d="M -10.6,-3.6 C -7.8,-4.5 -5.2,-4.7 -3.4,-5.3 '
             'C -2.2,-6.1 -0.4,-6.3 0.8,-6.0" fill="none" '
             'stroke="#dda074" stroke-width="0.38" stroke-linecap="round" '
             'opacity="0.85"/>')
    return (f'<path d="{TORSO}" fill="url(#coat)" {_stroke(0.36)}/>'
            f"{haunch}{shoulder}{shine}")


def body_group(phase):
    """One body frame at running phase 0..2pi: bob, nodding head, flicking tail."""
    bob = 0.25 * math.cos(phase)
    pitch = 0.6 * math.sin(phase)
    return (f'<g transform="translate(0,{fmt(bob)}) rotate({fmt(pitch)} -5 0)">'
            f"{torso()}{head(phase)}{tail(phase)}</g>")


def defs():
    return DEFS.replace("{HEAD}", HEAD)


def body_svg(frame):
    phase = 2.0 * math.pi * frame / FRAMES
    return svg_doc(BODY_PX[0], BODY_PX[1], "-15 -7.5 30 15",
                   body_group(phase), defs())


def leg_group():
    """One leg in its 10 x 10 square (centre = pivot), hoof at the bottom.

    The top half hides behind the belly; only the part below about y = -1
    shows, so the shape is a tapering shin ending in a cloven hoof.
    """
    shin = ("M -1.2,-4.65 L 1.2,-4.65 "
            "C 1.3,-1.5 1.0,1.2 0.8,3.4 "
            "L -0.8,3.4 C -1.0,1.2 -1.3,-1.5 -1.2,-4.65 Z")
    hoof = ("M -0.95,3.2 L 0.95,3.2 C 1.2,3.7 1.3,4.2 1.25,4.62 "
            "L -1.25,4.62 C -1.3,4.2 -1.2,3.7 -0.95,3.2 Z")
    cleft = '<path d="M 0.15,3.6 L 0.15,4.62" stroke="#6a5548" stroke-width="0.16"/>'
    return (f'<path d="{shin}" fill="url(#leg)" {_stroke(0.32)}/>'
            f'<path d="{hoof}" fill="{HOOF}" {_stroke(0.26)}/>{cleft}')


def leg_svg():
    return svg_doc(LEG_PX[0], LEG_PX[1], "-5 -5 10 10", leg_group(), defs())
