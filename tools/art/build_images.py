"""Renders every picture the game reads into OUT/images.

usage: build_images.py OUT [--svg DIR]
  OUT      the data folder (its fonts/handwriting.ttf must already be there)
  --svg    also keep the generated SVG of each picture in DIR, for editing
"""
import argparse
import os
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bull  # noqa: E402
import chain  # noqa: E402
import field  # noqa: E402
import screens  # noqa: E402
import stump  # noqa: E402
from common import (finish_sprite, font_env, render_svg, save_png,  # noqa: E402
                    save_sprite, svg_doc)
from flicker import region_changes  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--svg")
    args = ap.parse_args()
    images = os.path.join(args.out, "images")
    os.makedirs(images, exist_ok=True)
    if args.svg:
        os.makedirs(args.svg, exist_ok=True)

    def keep(name):
        return os.path.join(args.svg, name + ".svg") if args.svg else None

    def sprite(name, svg, size):
        save_sprite(render_svg(svg, size[0], size[1], keep(name)),
                    os.path.join(images, name + ".png"))

    sprite("chainlink", chain.link_svg(), chain.PX)
    for i in range(bull.FRAMES):
        name = f"bull{i + 1}"
        rgba = finish_sprite(render_svg(bull.body_svg(i), *bull.BODY_PX, keep(name)), name)
        save_png(rgba, os.path.join(images, name + ".png"))
        # The mirrors are the very same texels flipped, not a second drawing.
        save_png(np.ascontiguousarray(rgba[:, ::-1]), os.path.join(images, name + "r.png"))
    for i in range(stump.FRAMES):
        sprite(f"stump{i + 1}", stump.stump_svg(i), (stump.PX, stump.PX))
    sprite("bullLeg", bull.leg_svg(), bull.LEG_PX)

    backgrounds = []
    for variant, name in ((0, "background"), (1, "background2")):
        svg = svg_doc(field.W, field.H, f"0 0 {field.W} {field.H}",
                      field.field_group(variant), field.field_defs(variant))
        rgb = field.render_picture(svg, keep(name))
        save_png(np.ascontiguousarray(rgb), os.path.join(images, name + ".png"))
        backgrounds.append(rgb)
    worst = region_changes(*backgrounds).max()
    print(f"backgrounds: largest region luminance change {worst * 100:.2f}%")

    with tempfile.TemporaryDirectory() as tmp:
        env = font_env(os.path.join(args.out, "fonts"), tmp)
        for name, make in (("titlescreen", screens.title_svg),
                           ("instructions", screens.instructions_svg)):
            rgb = field.render_picture(make(), keep(name), env=env)
            save_png(np.ascontiguousarray(rgb), os.path.join(images, name + ".png"))


if __name__ == "__main__":
    main()
