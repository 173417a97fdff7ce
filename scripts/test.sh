#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with the sanitizers
# and the browser build, and runs every test; on a Xvfb screen of its own
# when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test web
build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSTAMPEDO_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The browser build, which the web tests play in headless Chromium.
"$root/web/build.sh"

# Mesa, GLUT and X keep allocations until exit, so leak checking is switched
# on per test where the code under test owns all its memory. faketime is
# preloaded by some end-to-end tests, hence the link-order check is off.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:verify_asan_link_order=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LIBGL_ALWAYS_SOFTWARE=1

# The JUnit report gives the slowest ten at the end, so that a run's log
# shows where its time went.
report="$build/Testing/junit.xml"
rm -f "$report"
run=(ctest --test-dir "$build" --output-on-failure -j2 --timeout 300 --output-junit "$report")
if [[ -z "${DISPLAY:-}" ]]; then
  run=("$root/scripts/with-xvfb.sh" "${run[@]}")
fi
status=0
"${run[@]}" || status=$?
"$root/scripts/slowest-tests.py" "$report" 10 || true
exit $status
