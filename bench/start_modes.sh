#!/usr/bin/env bash
# Exec to first frame of the game against the floor program at 1920x1080
# under openbox, fullscreen and in a window (bench/start_modes.py).
#   bench/start_modes.sh [rounds] [game...]   (default 5 rounds, the release build;
#   other builds of the game to compare with it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF -DSTAMPEDO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target stampedo floor swapcount >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1 PYTHONDONTWRITEBYTECODE=1
STAMPEDO_XVFB_SCREEN=1920x1080x24 exec "$root/scripts/with-xvfb.sh" bash -c '
  openbox --sm-disable & wm=$!
  until xprop -root _NET_WORKAREA | grep -q =; do sleep 0.1; done
  /usr/bin/python3 "$@"; status=$?; kill $wm; exit $status' _ \
  "$root/bench/start_modes.py" "$build/bench/floor" "$build/bench/swapcount.so" "$root/data" \
  "${1:-5}" "$build/stampedo" "${@:2}"
