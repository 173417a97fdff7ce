# Sourced by the install, package and display tests and the package's smoke
# test (debian/tests/smoke): the game's window found, and its title played.

# gameWindow PID prints the id of the game's window once it shows, waiting up
# to 30 s while the game (PID) runs; nothing if it never does.
gameWindow() {
    local window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Stampedo$' 2>/dev/null | head -n1)
        [[ -n $window ]] && break
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "$window"
}

# playTitle LAUNCHER TITLE_PNG [CHECK] runs on an X screen: starts the game
# through LAUNCHER with the dummy audio driver, waits for the title screen,
# runs CHECK WINDOW PID if given (its failure counts), presses Escape; the
# game must end with status 0 and print nothing on stderr. Uses $work for its
# files; prints what went wrong and returns non-zero on failure.
playTitle() {
    local launcher=$1 title=$work/title.png shot=$work/shot.png check=${3:-}
    # The title picture as the game stretches it over the 800 x 600 window.
    /usr/bin/convert "$2" -filter Triangle -resize '800x600!' "$title"
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$launcher" >"$work/game.log" 2>"$work/game.err" &
    local game=$!
    local window
    window=$(gameWindow "$game")
    if [[ -z $window ]]; then
        echo "no Stampedo window appeared" >&2
        cat "$work/game.log" "$work/game.err" >&2
        kill "$game" 2>/dev/null
        return 1
    fi
    # The first frames follow the start-up; wait until the title is on screen.
    local error=1 deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        /usr/bin/import -window root -crop 800x600+100+100 +repage "$shot" 2>/dev/null
        error=$(/usr/bin/compare -metric RMSE "$shot" "$title" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p')
        awk -v e="${error:-1}" 'BEGIN { exit !(e < 0.08) }' && break
        sleep 0.25
    done
    local spread
    spread=$(/usr/bin/convert "$shot" -format '%[fx:standard_deviation]' info:)
    local ok=0
    awk -v e="${error:-1}" 'BEGIN { exit !(e < 0.08) }' ||
        { echo "the window does not show the title screen (RMSE $error)" >&2; ok=1; }
    awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' ||
        { echo "the window is a flat colour (deviation $spread)" >&2; ok=1; }
    if [[ -n $check ]]; then
        "$check" "$window" "$game" || ok=1
    fi
    # With no window manager xdotool warns about the focus on stderr, which
    # autopkgtest would count as a failure; whether the key arrived is
    # checked below.
    xdotool key --window "$window" Escape 2>/dev/null
    local status=0
    for _ in $(seq 100); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "Escape did not end the game" >&2
        kill "$game"
        ok=1
    fi
    wait "$game"
    status=$?
    [[ $status == 0 ]] || { echo "the game ended with status $status" >&2; cat "$work/game.log" >&2; ok=1; }
    [[ ! -s $work/game.err ]] || { echo "the game printed on stderr:" >&2; cat "$work/game.err" >&2; ok=1; }
    return $ok
}
