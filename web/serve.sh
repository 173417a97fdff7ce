#!/usr/bin/env bash
# Builds the browser version and serves it on this machine only, as a site
# host should (web/serve.py): open http://127.0.0.1:PORT/ (8000 unless
# given). Ctrl-C stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
"$root/web/build.sh"
exec python3 "$root/web/serve.py" "$root/build/web/site" "$port"
