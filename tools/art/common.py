"""Shared helpers for the picture generators: SVG rendering and clean PNG output."""
import os
import struct
import subprocess
import tempfile
import zlib

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Palette shared by several pictures so they sit together on the field.
OUTLINE = "#2b170c"


def svg_doc(width, height, view_box, body, defs=""):
    """Wrap drawing commands in a complete SVG document."""
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        'xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="{view_box}">\n'
        f"<defs>{defs}</defs>\n{body}\n</svg>\n"
    )


def render_svg(svg_text, width, height, svg_keep=None, env=None):
    """Render SVG text with rsvg-convert; returns an RGBA uint8 array (straight alpha)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        out = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        if svg_keep:
            with open(svg_keep, "w", encoding="utf-8") as f:
                f.write(svg_text)
        subprocess.run(
            ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png",
             "-o", out, src],
            check=True, env=env)
        img = Image.open(out).convert("RGBA")
        return np.array(img, dtype=np.uint8)


def bleed_edges(rgba, passes=4):
    """Give fully transparent texels the colour of the nearest visible ones.

    The game samples textures bilinearly with straight (non-premultiplied)
    alpha, so a transparent texel's colour leaks into the edge; black there
    would draw a dark fringe round every sprite. Only texels next to the
    drawing are ever blended with it, so a few rings suffice; the rest get
    the mean colour of what was filled, which also compresses well.
    """
    rgb = rgba[:, :, :3].astype(np.float64)
    known = rgba[:, :, 3] > 0
    if not known.any():
        return rgba
    # Weight by alpha so faint anti-aliased texels do not dominate the fill.
    weight = np.where(known, rgba[:, :, 3] / 255.0, 0.0)
    for _ in range(passes):
        if known.all():
            break
        acc = np.zeros_like(rgb)
        wsum = np.zeros(weight.shape)
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx == 0 and dy == 0:
                    continue
                w = np.roll(np.roll(weight * known, dy, 0), dx, 1)
                # np.roll wraps; cut the wrapped rows/columns off.
                if dy == 1:
                    w[0, :] = 0
                elif dy == -1:
                    w[-1, :] = 0
                if dx == 1:
                    w[:, 0] = 0
                elif dx == -1:
                    w[:, -1] = 0
                c = np.roll(np.roll(rgb, dy, 0), dx, 1)
                acc += c * w[:, :, None]
                wsum += w
        grow = (~known) & (wsum > 0)
        rgb[grow] = acc[grow] / wsum[grow][:, None]
        weight[grow] = np.maximum(wsum[grow] / 8.0, 1e-3)
        known = known | grow
    if not known.all():
        filled = known & (rgba[:, :, 3] == 0)
        rgb[~known] = rgb[filled if filled.any() else known].mean(axis=0)
    out = rgba.copy()
    clear = rgba[:, :, 3] == 0
    out[:, :, :3][clear] = np.clip(np.rint(rgb[clear]), 0, 255).astype(np.uint8)
    return out


def check_border(rgba, name):
    """A sprite must keep a transparent frame: the game clamps at the texture
    edge, so anything touching it would smear. Fail loudly if art got clipped."""
    edge = np.concatenate([rgba[0, :, 3], rgba[-1, :, 3], rgba[:, 0, 3], rgba[:, -1, 3]])
    if edge.any():
        raise SystemExit(f"{name}: drawing touches the picture's edge")


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def save_png(array, path):
    """Write an 8-bit RGB or RGBA PNG with no time or text chunks, so rebuilds
    are byte-identical. Rows go unfiltered: the pictures' fine grain defeats
    the row predictors, so the files come out about as small as with them,
    and the game decodes them a third to a half faster."""
    height, width, channels = array.shape
    colour_type = {3: 2, 4: 6}[channels]
    rows = np.zeros((height, 1 + width * channels), np.uint8)  # filter byte 0: none
    rows[:, 1:] = array.reshape(height, width * channels)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
                  + png_chunk(b"IDAT", zlib.compress(rows.tobytes(), 9)) + png_chunk(b"IEND", b""))


def finish_sprite(rgba, name):
    """Sprite texels as stored: transparent frame checked, edge colour bled."""
    check_border(rgba, name)
    return bleed_edges(rgba)


def save_sprite(rgba, path):
    """Sprite output: RGBA (colour type 6) with clean edges."""
    save_png(finish_sprite(rgba, os.path.basename(path)), path)


def fmt(v):
    """Short decimal for SVG attributes."""
    return f"{v:.3f}".rstrip("0").rstrip(".")


# The screens' sign lettering: a bold, round script that reads well large.
SIGN_FONT_DIR = "/usr/share/fonts/truetype/leckerli-one"


def font_env(font_dir, work_dir):
    """Environment for rsvg-convert that sees only the game's own fonts.

    The screens letter their sign in Leckerli One and their notes in the face
    the game prints with; nothing else installed on the machine may stand in
    for either.
    """
    if not os.path.isdir(SIGN_FONT_DIR):
        raise SystemExit(f"{SIGN_FONT_DIR} missing; install fonts-leckerli-one")
    conf = os.path.join(work_dir, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                f"<fontconfig><dir>{os.path.abspath(font_dir)}</dir><dir>{SIGN_FONT_DIR}</dir>"
                f"<cachedir>{os.path.join(work_dir, 'fc-cache')}</cachedir></fontconfig>\n")
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = conf
    return env
