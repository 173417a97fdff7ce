#!/bin/sh
# Copies the game's handwriting font (Kristi, SIL OFL 1.1, from Debian's
# fonts-kristi) unchanged to OUT/fonts/handwriting.ttf, its licence beside it.
set -eu
out=${1:?usage: install-font.sh OUT}
src=/usr/share/fonts/truetype/kristi/Kristi.ttf
licence=/usr/share/doc/fonts-kristi/copyright
for f in "$src" "$licence"; do
  [ -r "$f" ] || { echo "install-font.sh: $f missing; install fonts-kristi" >&2; exit 1; }
done
mkdir -p "$out/fonts"
cp "$src" "$out/fonts/handwriting.ttf"
cp "$licence" "$out/fonts/handwriting-LICENSE.txt"
