#!/bin/sh
# Rebuilds every data file into a temporary folder and compares it with what
# is committed in data/: pictures by decoded pixels, music by decoded samples,
# font and licence byte for byte. Exits non-zero on any difference.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sh "$here/make-assets.sh" "$tmp"
/usr/bin/python3 "$here/compare_assets.py" "$here/../data" "$tmp"
