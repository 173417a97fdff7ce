#!/usr/bin/env bash
# Builds the browser version and serves it on this machine only:
# open http://127.0.0.1:PORT/ (8000 unless given). Ctrl-C stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
"$root/web/build.sh"
echo "Stampedo is served at http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web/site" "$port"
