#!/bin/sh
# Copies the game's handwriting font (Leckerli One, SIL OFL 1.1, from Debian's
# fonts-leckerli-one) unchanged to OUT/fonts/handwriting.ttf, its licence beside it.
set -eu
out=${1:?usage: install-font.sh OUT}
src=/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf
licence=/usr/share/doc/fonts-leckerli-one/copyright
for f in "$src" "$licence"; do
  [ -r "$f" ] || { echo "install-font.sh: $f missing; install fonts-leckerli-one" >&2; exit 1; }
done
mkdir -p "$out/fonts"
cp "$src" "$out/fonts/handwriting.ttf"
cp "$licence" "$out/fonts/handwriting-LICENSE.txt"
