"""Reads `xprop -notype 32c _NET_WM_ICON` on stdin and checks that the window
icon holds the game's icon pictures (ICON_DIR, sizes given) pixel for pixel,
as ARGB. Prints what differs and exits non-zero on failure."""

import re
import sys

from PIL import Image

APP_ID = "io.github.stampedo.Stampedo"


def icons(values):
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        yield width, height, values[at + 2:at + 2 + width * height]
        at += 2 + width * height


def main(icon_dir, sizes):
    text = sys.stdin.read()
    values = [int(v) for v in re.findall(r"\d+", text.partition("=")[2])]
    found = {(w, h): pixels for w, h, pixels in icons(values)}
    failures = []
    for size in sizes:
        pixels = found.get((size, size))
        if pixels is None:
            failures.append("no %dx%d icon (sizes: %s)" % (size, size, sorted(found)))
            continue
        picture = Image.open("%s/%s-%d.png" % (icon_dir, APP_ID, size)).convert("RGBA")
        expected = [a << 24 | r << 16 | g << 8 | b for r, g, b, a in picture.getdata()]
        wrong = sum(1 for got, want in zip(pixels, expected) if got != want)
        if len(pixels) != len(expected) or wrong:
            failures.append("the %dx%d icon differs from its picture in %d pixels" % (size, size, wrong))
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], [int(s) for s in sys.argv[2:]]))
