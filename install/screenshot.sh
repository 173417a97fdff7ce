#!/usr/bin/env bash
# Takes docs/screenshot.png from the real game on a private Xvfb screen.
#   install/screenshot.sh [output.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target stampedo >/dev/null
mkdir -p "$root/docs"
LIBGL_ALWAYS_SOFTWARE=1 exec "$root/scripts/with-xvfb.sh" /usr/bin/python3 "$root/install/screenshot.py" \
    "$build/stampedo" "$root/data" "${1:-$root/docs/screenshot.png}"
