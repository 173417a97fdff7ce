#!/usr/bin/env bash
# The soak run: builds a release in build/bench and plays the real game round
# after round on a private Xvfb screen for the given time (default 600 s),
# then runs the in-process soak (GL errors after every frame) for a minute.
# Each round's memory samples are left in build/bench/soak-rss-N.csv.
#   bench/soak.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
seconds=${1:-600}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTAMPEDO_TESTS=OFF -DSTAMPEDO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target stampedo soak_inprocess >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
status=0
"$root/scripts/with-xvfb.sh" /usr/bin/python3 "$root/bench/soak.py" "$build/stampedo" "$root/data" "$seconds" "$build" || status=$?
inprocess=$(( seconds < 60 ? seconds : 60 ))
cd "$root/data"
"$root/scripts/with-xvfb.sh" "$build/bench/soak_inprocess" "$inprocess" || status=$?
exit $status
