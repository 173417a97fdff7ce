#!/bin/sh
# Rebuilds every data file the game reads (pictures, font, music) from the
# sources in tools/, into OUT (default: the repository's data/ folder).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../data}
mkdir -p "$out"
out=$(cd "$out" && pwd)
sh "$here/font/install-font.sh" "$out"        # first: the screens letter with it
/usr/bin/python3 "$here/art/build_images.py" "$out"
sh "$here/music/make-music.sh" "$out"
