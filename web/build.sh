#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site (index.html and
# the files beside it), installing its tools and libraries first if missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
eval "$("$root/web/setup.sh")"
build="$root/build/web"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/web/toolchain.cmake" \
  -DSTAMPEDO_WEB_PREFIX="$STAMPEDO_WEB_PREFIX" -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$build" -j"$(nproc)"
