#!/usr/bin/env bash
# Renders the page's icons (the web app manifest's 192 and 512 pixel ones and
# the 32 pixel favicon) from the application icon's SVG. Run it after
# changing the SVG and commit the results.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
svg="$here/../../install/icons/io.github.stampedo.Stampedo.svg"
for size in 32 192 512; do
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$here/icon-$size.png"
done
