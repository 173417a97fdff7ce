"""One oval steel chain link, drawn 3.5 x 2 world units along the rope.

32 x 16 texels is about one texel per screen pixel (28 x 16 on screen); the
game samples without mipmaps, so a near 1:1 size keeps the thin outline
steady. The hole is fully transparent: links overlap by 1.5 units and the
next link shows through it, which is what makes the row read as a chain.
"""
from common import OUTLINE, svg_doc

PX = (32, 16)

DEFS = """
<linearGradient id="steel" x1="0" y1="1" x2="0" y2="15" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#f4f7fa"/>
  <stop offset="0.35" stop-color="#b9c3cc"/>
  <stop offset="0.7" stop-color="#7d8994"/>
  <stop offset="1" stop-color="#56616c"/>
</linearGradient>
"""


def link_group():
    # The ring is an even-odd path: outer oval minus inner oval.
    ring = ("M 1.9,8 A 14.1,6.2 0 1 0 30.1,8 A 14.1,6.2 0 1 0 1.9,8 Z "
            "M 7.0,8 A 9.0,2.3 0 1 1 25.0,8 A 9.0,2.3 0 1 1 7.0,8 Z")
    shine = ('<path d="M 7,3.4 Q 16,1.6 25,3.4" fill="none" stroke="#ffffff" '
             'stroke-width="0.9" stroke-linecap="round" opacity="0.9"/>')
    return (f'<path d="{ring}" fill="url(#steel)" fill-rule="evenodd" '
            f'stroke="{OUTLINE}" stroke-width="1.1"/>{shine}')


def link_svg():
    return svg_doc(PX[0], PX[1], f"0 0 {PX[0]} {PX[1]}", link_group(), DEFS)
