#!/bin/sh
# Copies the game's lettering font (Because We Mentor, SIL OFL 1.1, from
# Debian's fonts-bwht) unchanged to OUT/fonts/handwriting.ttf, its licence
# beside it. A bold, rounded marker hand that sits with the title screens'
# lettering and still keeps "game over" inside the field at the game's size.
set -eu
out=${1:?usage: install-font.sh OUT}
src=/usr/share/fonts/opentype/bwht/BecauseWeMentor-Regular.otf
licence=/usr/share/doc/fonts-bwht/copyright
for f in "$src" "$licence"; do
  [ -r "$f" ] || { echo "install-font.sh: $f missing; install fonts-bwht" >&2; exit 1; }
done
mkdir -p "$out/fonts"
cp "$src" "$out/fonts/handwriting.ttf"
{
  cat <<'NOTE'
fonts/handwriting.ttf is Because We Mentor (BecauseWeMentor-Regular.otf from
Debian's fonts-bwht), copied unchanged and renamed to the file name the game
opens. It is an OpenType font with CFF outlines, not TrueType outlines;
FreeType reads it through the same calls. It is licensed under the
SIL Open Font License, Version 1.1, as Debian's copyright file for the
package, below, says.

NOTE
  cat "$licence"
} > "$out/fonts/handwriting-LICENSE.txt"
