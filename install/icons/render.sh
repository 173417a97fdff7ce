#!/usr/bin/env bash
# Renders the application icon's PNG sizes for the hicolor theme from the SVG
# beside this script. Run it after changing the SVG and commit the results;
# the install test checks that they still match.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
name=io.github.stampedo.Stampedo
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" "$here/$name.svg" --output "$out/$name-$size.png"
done
