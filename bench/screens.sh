#!/usr/bin/env bash
# Frame rate in play at 800x600, at --scale 2 (1600x1200) and fullscreen on a
# 1920x1080 screen (under openbox), software GL (bench/screens.py).
#   bench/screens.sh [rounds]      (default 3 rounds each)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF -DSTAMPEDO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target stampedo swapcount >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1 PYTHONDONTWRITEBYTECODE=1
run=(/usr/bin/python3 "$root/bench/screens.py" "$build/stampedo" "$build/bench/swapcount.so" "$root/data")
rounds=${1:-3}
STAMPEDO_XVFB_SCREEN=1920x1440x24 "$root/scripts/with-xvfb.sh" bash -c \
  '"$@" window '"$rounds"' && "$@" scale2 '"$rounds" _ "${run[@]}"
STAMPEDO_XVFB_SCREEN=1920x1080x24 "$root/scripts/with-xvfb.sh" bash -c \
  'openbox --sm-disable & wm=$!; sleep 1; "$@" fullscreen '"$rounds"'; status=$?; kill $wm; exit $status' \
  _ "${run[@]}"
