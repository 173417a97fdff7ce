#!/usr/bin/env bash
# Builds the browser version and measures it in headless Chromium: download
# size, time to the title screen, frames per second in play (bench/web.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/web/build.sh" >/dev/null
PYTHONDONTWRITEBYTECODE=1 exec /usr/bin/python3 "$root/bench/web.py" "$root/build/web/site" \
  "$root/data" "${1:-5}" ${2:+"$2"}
