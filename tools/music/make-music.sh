#!/bin/sh
# Builds OUT/audio/backgroundmusic.mp3: synthesises one loop, then encodes it seamlessly.
set -eu
out=${1:?usage: make-music.sh OUT}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/audio"
/usr/bin/python3 "$here/compose.py" "$tmp/loop.wav"
/usr/bin/python3 "$here/encode_loop.py" "$tmp/loop.wav" "$out/audio/backgroundmusic.mp3"
