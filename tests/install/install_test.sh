#!/usr/bin/env bash
# Installs the built game into a temporary place and checks it as a player's
# system would see it. One case per run:
#   install_test.sh CASE BUILD_DIR SOURCE_DIR
# layout   staged install (DESTDIR): every file where menus, software centres
#          and the launcher look for it, licences with the docs and not in
#          the data; desktop entry and metainfo validate; the desktop entry
#          starts the command by its full path; the man page renders without
#          a warning from man or mandoc's linter and describes every option
#          of --help; the icons are the SVG's renderings at their sizes
# launcher the launcher runs the program inside the data folder with the
#          arguments untouched, from any directory and through a symlink;
#          the game answers --help (its own text), --version and a usage
#          error (one line and a hint, status 2) without a display
# nodata   the launcher names the missing data folder and fails, also when
#          started by a relative path from a deleted folder
# title    the installed, moved game starts from another directory on its
#          own X screen, shows its title screen and quits on Escape
# uninstall the uninstall target, after installing twice, leaves each prefix
#          as it was: a new prefix gone, and in one that held things of its
#          own (a file, an empty folder) exactly those
# version  CMake's project version (STAMPEDO_VERSION) is the one in
#          debian/changelog, the metainfo's newest release, its screenshots'
#          tag, NEWS's newest entry, the README's package name, --version and
#          the built page's footer (STAMPEDO_WEB_SITE; without a built page
#          the rest is checked and the test is skipped, status 77); the
#          changelog, the release and NEWS are dated the same day; the
#          screenshot is a file of the tree (and of the tag, once made)
set -uo pipefail
case_name=$1
build=$(readlink -f "$2")
source=$(readlink -f "$3")
appId=io.github.stampedo.Stampedo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
source "$(dirname "$0")/play_title.sh"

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
        (cd "$source/data/$folder" && find . -type f ! -iname '*licen[cs]e*') | while read -r file; do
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
    [[ -z $(find "$root/share/stampedo" -iname '*licen[cs]e*') ]] || fail "licence files in the data folder"
    [[ -f "$root/share/doc/stampedo/data/fonts/handwriting-LICENSE.txt" ]] || fail "no font licence with the docs"
    cmp -s "$source/CREDITS" "$root/share/doc/stampedo/CREDITS" || fail "no CREDITS with the docs"
    # The staged prefix is /usr: the entry names the command there.
    grep -qx "Exec=/usr/bin/stampedo" "$desktop" || fail "the desktop entry does not start the command by its full path"
    grep -qx "StartupWMClass=Stampedo" "$desktop" || fail "the desktop entry does not name the window's class"
    local man="$root/share/man/man6/stampedo.6"
    if [[ -f $man ]]; then
        man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>"$work/man.err" >/dev/null || fail "man cannot render $man"
        [[ ! -s "$work/man.err" ]] || fail "the man page renders with warnings: $(cat "$work/man.err")"
        # mandoc's linter is stricter than groff: what it flags, other
        # systems' man render badly.
        mandoc -Tlint "$man" >"$work/lint" 2>&1 || fail "mandoc -Tlint: $(cat "$work/lint")"
        # The options are the game's table: the man page must keep up with it.
        local option options
        options=$(MANWIDTH=100 man -E UTF-8 -l "$man" 2>/dev/null | col -b | sed -n '/^OPTIONS/,/^[A-Z]/p')
        for option in $(env -u DISPLAY "$build/stampedo" --help | grep -Eo -- '^ +--[a-z-]+' | sort -u); do
            grep -Eq -- "^ +(-[a-z], )?$option( |,|\$)" <<<"$options" ||
                fail "the man page's OPTIONS do not describe $option"
        done
    else
        fail "no man page at share/man/man6/stampedo.6"
    fi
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
    mkdir -p "$work/elsewhere" "$work/links"
    # Every option goes to the game, whose one table answers them: with no
    # display, a game that tried to open a window would say so instead.
    local out status program=$build/stampedo
    out=$(cd "$work/elsewhere" && env -u DISPLAY "$work/prefix/bin/stampedo" --help 2>"$work/err")
    status=$?
    [[ $status == 0 && $out == "$(env -u DISPLAY "$program" --help)" && $out == "Usage: stampedo"* &&
        ! -s $work/err ]] || fail "--help: status $status, output: $out, errors: $(cat "$work/err")"
    out=$(env -u DISPLAY "$work/prefix/bin/stampedo" --version 2>&1)
    status=$?
    [[ $status == 0 && $out == "stampedo $STAMPEDO_VERSION" ]] || fail "--version: status $status, output: $out"
    # A usage error: one line and a hint, any word it quotes escaped and cut
    # short (a 100 kB one too), status 2.
    local long
    long=$(head -c 100000 /dev/zero | tr '\0' x)
    local -a mistakes=(
        "--no-such-option|stampedo: unknown option --no-such-option"
        "--timing nosuch|stampedo: --timing is one of standard, relaxed, gentle, unhurried, not \"nosuch\""
        "--scale 9|stampedo: --scale takes 1 to 4 or auto, not \"9\""
        "--timing|stampedo: --timing needs a value (NAME)"
        "--timing $(printf 'red\033[31m\r')|stampedo: --timing is one of standard, relaxed, gentle, unhurried, not \"red\\x1B[31m\\x0D\""
        "--$long|stampedo: unknown option --${long:0:40}..."
        "--scale $long|stampedo: --scale takes 1 to 4 or auto, not \"${long:0:40}...\""
    )
    local mistake words expected
    for mistake in "${mistakes[@]}"; do
        IFS=' ' read -r -a words <<<"${mistake%%|*}"
        expected="${mistake#*|}"$'\n'"Try 'stampedo --help'."
        out=$(cd "$work/elsewhere" && env -u DISPLAY "$work/prefix/bin/stampedo" "${words[@]}" 2>"$work/err")
        status=$?
        [[ $status == 2 && -z $out && $(cat "$work/err") == "$expected" ]] ||
            fail "${mistake:0:60}: status $status, output: $out, errors: $(head -c 300 "$work/err")"
    done

    fakeProgram "$work/prefix/libexec/stampedo/stampedo"
    ln -s "$work/prefix/bin/stampedo" "$work/links/stampedo"
    for launcher in "$work/prefix/bin/stampedo" "$work/links/stampedo"; do
        rm -f "$work/probe"
        (cd "$work/elsewhere" && STAMPEDO_PROBE="$work/probe" "$launcher" "two words" "" '*' -geometry --help)
        local status=$?
        [[ $status == 7 ]] || fail "$launcher: the program's exit status $status was not passed on"
        printf '%s\n' "$(readlink -f "$work/prefix/share/stampedo")" "[two words]" "[]" "[*]" "[-geometry]" \
            "[--help]" >"$work/expected"
        diff "$work/expected" "$work/probe" >&2 ||
            fail "$launcher: not run in the data folder with the arguments untouched"
    done
}

caseVersion() {
    local changelog metainfo launcher
    changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
    metainfo=$(/usr/bin/python3 - "$source/install/$appId.metainfo.xml" <<'PY'
import datetime, sys, xml.etree.ElementTree as tree
releases = tree.parse(sys.argv[1]).getroot().findall("releases/release")
dates = [datetime.date.fromisoformat(r.get("date")) for r in releases]
if not releases or dates != sorted(dates, reverse=True):
    sys.exit("the releases are not listed newest first, each with a date")
print(releases[0].get("version"), dates[0])
PY
    ) || fail "metainfo: $metainfo"
    installTo "$work/prefix"
    launcher=$(env -u DISPLAY "$work/prefix/bin/stampedo" --version)
    [[ $changelog == "$STAMPEDO_VERSION" ]] ||
        fail "debian/changelog says $changelog, CMake says $STAMPEDO_VERSION"
    [[ ${metainfo% *} == "$STAMPEDO_VERSION" ]] ||
        fail "the metainfo's newest release is ${metainfo% *}, CMake says $STAMPEDO_VERSION"
    [[ $launcher == "stampedo $STAMPEDO_VERSION" ]] || fail "stampedo --version says: $launcher"
    # Screenshots are taken from the release's tag, which does not move.
    grep -Eq "<image>https://[^<]*/v$STAMPEDO_VERSION/[^<]*\.png</image>" "$source/install/$appId.metainfo.xml" ||
        fail "the metainfo's screenshots are not taken from the tag v$STAMPEDO_VERSION"
    # The screenshot is a file the tag will hold, and holds once it is made.
    local shot
    shot=$(sed -n "s|.*<image>https://[^<]*/v$STAMPEDO_VERSION/\([^<]*\)</image>.*|\1|p" \
        "$source/install/$appId.metainfo.xml" | head -1)
    [[ -n $shot && -f "$source/$shot" ]] || fail "the metainfo's screenshot '$shot' is not a file of the tree"
    if git -C "$source" rev-parse -q --verify "refs/tags/v$STAMPEDO_VERSION" >/dev/null; then
        git -C "$source" cat-file -e "v$STAMPEDO_VERSION:$shot" 2>/dev/null ||
            fail "the tag v$STAMPEDO_VERSION holds no $shot"
    fi
    # The changelog entry, the release and NEWS's entry are the same day.
    local day news newsDay
    day=$(date -u -d "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Date)" +%F)
    [[ $day == "${metainfo#* }" ]] || fail "debian/changelog is dated $day, the release ${metainfo#* }"
    news=$(grep -m1 -E '^Stampedo [0-9.]+ \(' "$source/NEWS")
    [[ $news == "Stampedo $STAMPEDO_VERSION ("* ]] ||
        fail "NEWS's newest entry is '$news', CMake says $STAMPEDO_VERSION"
    newsDay=$(date -u -d "$(sed 's/.*(\(.*\))/\1/' <<<"$news")" +%F 2>/dev/null)
    [[ $newsDay == "$day" ]] || fail "NEWS's newest entry is dated '$newsDay', the release $day"
    local deb
    for deb in $(grep -Eo 'stampedo_[^_ ]+_amd64\.deb' "$source/README.md" | sort -u); do
        [[ $deb == "stampedo_${STAMPEDO_VERSION}_amd64.deb" ]] || fail "the README names $deb"
    done
    # The page, once built, shows the version in its footer.
    local page=$STAMPEDO_WEB_SITE/index.html
    if [[ ! -f $page ]]; then
        [[ $failures == 0 ]] && echo "install version: no page at $page (web/build.sh makes it)" && exit 77
        return
    fi
    grep -q "<span id=\"version\">$STAMPEDO_VERSION</span>" "$page" ||
        fail "the page's footer does not say $STAMPEDO_VERSION: $(grep -o '<span id="version">[^<]*' "$page")"
}

caseNoData() {
    installTo "$work/prefix"
    rm -rf "$work/prefix/share/stampedo"
    mkdir -p "$work/elsewhere" "$work/gone"
    local message status
    message=$(cd "$work/elsewhere" && "$work/prefix/bin/stampedo" 2>&1 </dev/null)
    status=$?
    [[ $status == 1 ]] || fail "the launcher exits $status without its data"
    [[ $message == "stampedo: the game's data folder is missing: $work/prefix/share/stampedo" ]] ||
        fail "the message does not name the data folder it tried: $message"
    # Started by a relative path from a folder that has since been deleted
    # (the shell itself may warn that it cannot name the current folder).
    message=$(cd "$work/gone" && rmdir "$work/gone" && ../prefix/bin/stampedo 2>&1 </dev/null)
    status=$?
    [[ $status == 1 ]] || fail "the launcher exits $status from a deleted folder without its data"
    [[ $message == *"stampedo: the game's data folder is missing: $work/prefix/share/stampedo" ]] ||
        fail "from a deleted folder, the message does not name the data folder it tried: $message"
}

caseTitle() {
    installTo "$work/prefix"
    mv "$work/prefix" "$work/moved"
    mkdir -p "$work/elsewhere"
    export -f playTitle gameWindow
    export work
    (cd "$work/elsewhere" &&
        "$source/scripts/with-xvfb.sh" bash -c 'playTitle "$0" "$1"' \
            "$work/moved/bin/stampedo" "$source/data/images/titlescreen.png") ||
        fail "the installed game did not show its title and quit cleanly on Escape"
}

caseUninstall() {
    # A prefix of the player's, with a folder the game also uses (holding a
    # file of its own) and one left empty; and a prefix that is not there.
    mkdir -p "$work/home/share/applications" "$work/home/share/man/man6" "$work/home/bin"
    echo "[Desktop Entry]" >"$work/home/share/applications/other.desktop"
    local prefix before
    listing() { find "$work/home" "$work/new" 2>/dev/null | sort; }
    for prefix in "$work/home" "$work/new/prefix"; do
        before=$(listing)
        installTo "$prefix"
        installTo "$prefix"
        [[ -x "$prefix/bin/stampedo" ]] || fail "$prefix: nothing installed"
        cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
            fail "$prefix: the uninstall target failed: $(cat "$work/uninstall.log")"
        diff <(echo "$before") <(listing) >&2 ||
            fail "$prefix: the uninstall did not leave it as it was (< before, > after)"
    done
}

case $case_name in
    layout) caseLayout ;;
    launcher) caseLauncher ;;
    nodata) caseNoData ;;
    title) caseTitle ;;
    uninstall) caseUninstall ;;
    version) caseVersion ;;
    *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
if [[ $failures == 0 ]]; then
    echo "install $case_name: passed"
fi
[[ $failures == 0 ]]
