#!/usr/bin/env bash
# Takes docs/lettering.png: the title screen, the "level 2" banner and the
# game-over lines of the real game side by side, from the screenshots the
# end-to-end scenarios keep (each on a private Xvfb screen).
#   tools/lettering-shots.sh [DATA_DIR] [output.png]
# DATA_DIR (default data/) may hold another font to compare.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "${1:-$root/data}" && pwd)
out=${2:-$root/docs/lettering.png}
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target stampedo >/dev/null
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 PYTHONDONTWRITEBYTECODE=1
for scenario in screens roping game_over; do
  "$root/scripts/with-xvfb.sh" /usr/bin/python3 "$root/tests/e2e/${scenario}_test.py" \
      "$build/stampedo" "$data" "$shots" >"$shots/$scenario.log" || {
    cat "$shots/$scenario.log" >&2
    exit 1
  }
done
mkdir -p "$(dirname "$out")"
/usr/bin/convert "$shots/screens/title.png" "$shots/roping/level-banner.png" \
    "$shots/game-over/game-over.png" +append -colors 256 -strip "$out"
echo "$out"
