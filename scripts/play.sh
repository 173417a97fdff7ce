#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)"
cd "$root/data"
exec "$root/build/release/stampedo" "$@"
