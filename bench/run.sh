#!/usr/bin/env bash
# The benchmark: builds a release of the game and the floor program in
# build/bench, then compares them on a private Xvfb screen with Mesa's
# software renderer (frame rate in play, start-up, peak memory).
#   bench/run.sh [rounds] [uncleared]      (default 5 rounds)
# uncleared compares with a floor that, like the game in play, does not
# clear its frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF -DSTAMPEDO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target stampedo floor swapcount soak_inprocess startup_phases texture_cost first_touch >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1
exec "$root/scripts/with-xvfb.sh" /usr/bin/python3 "$root/bench/bench.py" \
    "$build/stampedo" "$build/bench/floor${2:+ $2}" "$build/bench/swapcount.so" "$root/data" "${1:-5}"
