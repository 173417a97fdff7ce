#!/usr/bin/env bash
# The display the game opens, from a player's side: run on a private X screen
# ($DISPLAY) by CTest.
#   display_test.sh GAME DATA_DIR
# - with no display, or one that cannot be opened (named by DISPLAY or by
#   freeglut's -display option, which wins), the game prints one line of its
#   own, nothing from freeglut, and exits with status 1;
# - freeglut's own errors (an X option missing its value) come out the same
#   way, as one "stampedo:" line and status 1;
# - -display naming the real screen starts the game with DISPLAY unset: it
#   shows its window and quits with status 0 on Escape, printing nothing.
set -uo pipefail
source "$(dirname "$0")/../install/play_title.sh"
game=$(readlink -f "$1")
cd "$2" || exit 1
screen=$DISPLAY
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A display number nothing listens on.
absent=:$((4000 + $$ % 1000))
hint="run the game from a graphical desktop"
# name | DISPLAY (UNSET: not set) | the game's arguments | its one line
cases=(
    "unset|UNSET||stampedo: cannot open a display: DISPLAY is not set; $hint"
    "empty|||stampedo: cannot open a display: DISPLAY is not set; $hint"
    "absent|$absent||stampedo: cannot open the display '$absent'; $hint"
    "option|$screen|-display $absent|stampedo: cannot open the display '$absent'; $hint"
    "no name|$screen|-display|stampedo: -display parameter must be followed by display name"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name display arguments expected <<<"$row"
    read -ra arguments <<<"$arguments"
    environment=(env "DISPLAY=$display")
    [[ $display == UNSET ]] && environment=(env -u DISPLAY)
    timeout 60 "${environment[@]}" "$game" "${arguments[@]}" >"$work/out" 2>"$work/err"
    status=$?
    [[ $status == 1 ]] || fail "$name: status $status"
    [[ ! -s $work/out ]] || fail "$name: printed on stdout: $(cat "$work/out")"
    [[ $(cat "$work/err") == "$expected" ]] || fail "$name: stderr is not the one line: $(cat "$work/err")"
done

# The display named by the option alone.
env -u DISPLAY "$game" -display "$screen" >"$work/out" 2>"$work/err" &
pid=$!
window=$(gameWindow "$pid")
if [[ -n $window ]]; then
    xdotool key --window "$window" Escape
else
    fail "-display $screen: no window appeared"
    kill "$pid" 2>/dev/null
fi
wait "$pid"
status=$?
[[ $status == 0 ]] || fail "-display $screen: status $status"
[[ ! -s $work/err ]] || fail "-display $screen: printed on stderr: $(cat "$work/err")"

if [[ $failures == 0 ]]; then
    echo "display: passed"
fi
[[ $failures == 0 ]]
