#!/usr/bin/env bash
# Runs a command on a private Xvfb screen of its own (1024x768, 24 bits, or
# $STAMPEDO_XVFB_SCREEN) and stops the screen afterwards. Exits with the
# command's status.
set -u
numberFile=$(mktemp)
# -noreset: by default the server resets whenever its last client leaves, and
# a test that connects during the reset fails to open the display.
Xvfb -displayfd 3 -screen 0 "${STAMPEDO_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [[ -s "$numberFile" ]] && break
  sleep 0.05
done
number=$(head -n1 "$numberFile")
rm -f "$numberFile"
if [[ -z "$number" ]]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
