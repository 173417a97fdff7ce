#!/usr/bin/env bash
# Installs what is missing (debian/control's build dependencies), builds the
# game and starts it from data/. When it cannot start (no display, say), the
# game says why, and this script where the built game is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)"
game=$root/build/release/stampedo
cd "$root/data"
status=0
"$game" "$@" || status=$?
if [[ $status -eq 1 ]]; then
  echo "The game is built: $game. It reads its data from the folder it runs in;" \
    "start it from $root/data (or run ./scripts/play.sh again) on a graphical desktop." >&2
fi
exit $status
