#!/usr/bin/env bash
# Installs the built game into a temporary place and checks it as a player's
# system would see it. One case per run:
#   install_test.sh CASE BUILD_DIR SOURCE_DIR
# layout   staged install (DESTDIR): every file where menus, software centres
#          and the launcher look for it; desktop entry and metainfo validate;
#          the icons are the SVG's renderings at their sizes
# launcher the launcher runs the program inside the data folder with the
#          arguments untouched, from any directory and through a symlink
# nodata   the launcher names the missing data folder and fails
# title    the installed, moved game starts from another directory on its
#          own X screen, shows its title screen and quits on Escape
set -uo pipefail
case_name=$1
build=$(readlink -f "$2")
source=$(readlink -f "$3")
appId=io.github.stampedo.Stampedo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

installTo() {
    cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || {
        cat "$work/install.log" >&2
        echo "cmake --install failed" >&2
        exit 1
    }
}

caseLayout() {
    DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
        cat "$work/install.log" >&2
        fail "staged install failed"
        return
    }
    local root="$work/stage/usr"
    [[ -x "$root/bin/stampedo" ]] || fail "no launcher at bin/stampedo"
    [[ -x "$root/libexec/stampedo/stampedo" ]] || fail "no program at libexec/stampedo/stampedo"
    for folder in images fonts audio; do
        [[ -d "$root/share/stampedo/$folder" ]] || fail "no data folder share/stampedo/$folder"
        (cd "$source/data/$folder" && find . -type f) | while read -r file; do
            cmp -s "$source/data/$folder/$file" "$root/share/stampedo/$folder/$file" ||
                echo "share/stampedo/$folder/$file"
        done >"$work/differ"
        [[ -s "$work/differ" ]] && fail "data not installed as in the tree: $(cat "$work/differ")"
    done
    # Nothing may be installed with the staging folder baked into it.
    if grep -rqs "$work/stage" "$root/bin" "$root/share/applications" "$root/share/metainfo"; then
        fail "an installed file names the staging folder"
    fi
    local desktop="$root/share/applications/$appId.desktop"
    local metainfo="$root/share/metainfo/$appId.metainfo.xml"
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    grep -qx "Exec=stampedo" "$desktop" || fail "the desktop entry does not start the launcher"
    grep -qx "Icon=$appId" "$desktop" || fail "the desktop entry names another icon"
    grep -q "<launchable type=\"desktop-id\">$appId.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch the desktop entry"
    grep -Eq '<image>https://[^<]+\.png</image>' "$metainfo" || fail "the metainfo has no https screenshot"
    local icons="$root/share/icons/hicolor"
    [[ -f "$icons/scalable/apps/$appId.svg" ]] || fail "no scalable icon"
    "$source/install/icons/render.sh" "$work" >/dev/null 2>&1 || fail "the icon renderer failed"
    for size in 16 32 48 64 128 256; do
        local icon="$icons/${size}x$size/apps/$appId.png"
        if [[ ! -f "$icon" ]]; then
            fail "no ${size}x$size icon"
            continue
        fi
        [[ $(/usr/bin/identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "$icon is not ${size}x$size"
        # The committed renderings must be the SVG's as it stands now.
        [[ $(/usr/bin/compare -metric AE "$icon" "$work/$appId-$size.png" null: 2>&1) == 0 ]] ||
            fail "the ${size}x$size icon no longer matches the SVG: run install/icons/render.sh"
    done
    [[ -n $(find "$root/share/doc/stampedo" -type f 2>/dev/null) ]] || fail "no licences under share/doc/stampedo"
}

# A stand-in for the program, so the launcher can be checked without X.
fakeProgram() {
    cat >"$1" <<'FAKE'
#!/bin/sh
pwd -P > "$STAMPEDO_PROBE"
for argument in "$@"; do printf '[%s]\n' "$argument"; done >> "$STAMPEDO_PROBE"
exit 7
FAKE
    chmod +x "$1"
}

caseLauncher() {
    installTo "$work/prefix"
    fakeProgram "$work/prefix/libexec/stampedo/stampedo"
    mkdir -p "$work/elsewhere" "$work/links"
    ln -s "$work/prefix/bin/stampedo" "$work/links/stampedo"
    for launcher in "$work/prefix/bin/stampedo" "$work/links/stampedo"; do
        rm -f "$work/probe"
        (cd "$work/elsewhere" && STAMPEDO_PROBE="$work/probe" "$launcher" "two words" "" '*' -geometry)
        local status=$?
        [[ $status == 7 ]] || fail "$launcher: the program's exit status $status was not passed on"
        printf '%s\n' "$(readlink -f "$work/prefix/share/stampedo")" "[two words]" "[]" "[*]" "[-geometry]" >"$work/expected"
        diff "$work/expected" "$work/probe" >&2 ||
            fail "$launcher: not run in the data folder with the arguments untouched"
    done
}

caseNoData() {
    installTo "$work/prefix"
    rm -rf "$work/prefix/share/stampedo"
    mkdir -p "$work/elsewhere"
    local message
    message=$(cd "$work/elsewhere" && "$work/prefix/bin/stampedo" 2>&1 </dev/null)
    local status=$?
    [[ $status != 0 ]] || fail "the launcher exits 0 without its data"
    [[ $message == *"$work/prefix/share/stampedo"* ]] ||
        fail "the message does not name the data folder it tried: $message"
}

# Runs on a private X screen: starts the game, waits for the title screen,
# presses Escape. Prints what went wrong and exits non-zero on failure.
playTitle() {
    local launcher=$1 title=$work/title.png shot=$work/shot.png
    # The title picture as the game stretches it over the 800 x 600 window.
    /usr/bin/convert "$2" -filter Triangle -resize '800x600!' "$title"
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$launcher" >"$work/game.log" 2>&1 &
    local game=$!
    local window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Stampedo$' 2>/dev/null | head -n1)
        [[ -n $window ]] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z $window ]]; then
        echo "no Stampedo window appeared" >&2
        cat "$work/game.log" >&2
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
    xdotool key --window "$window" Escape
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
    return $ok
}

caseTitle() {
    installTo "$work/prefix"
    mv "$work/prefix" "$work/moved"
    mkdir -p "$work/elsewhere"
    export -f playTitle
    export work
    (cd "$work/elsewhere" &&
        "$source/scripts/with-xvfb.sh" bash -c 'playTitle "$0" "$1"' \
            "$work/moved/bin/stampedo" "$source/data/images/titlescreen.png") ||
        fail "the installed game did not show its title and quit cleanly on Escape"
}

case $case_name in
    layout) caseLayout ;;
    launcher) caseLauncher ;;
    nodata) caseNoData ;;
    title) caseTitle ;;
    *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
if [[ $failures == 0 ]]; then
    echo "install $case_name: passed"
fi
[[ $failures == 0 ]]
