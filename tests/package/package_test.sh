#!/usr/bin/env bash
# Builds the Debian package and checks it as a player's machine would see it:
#   package_test.sh WORK_DIR SOURCE_DIR      (STAMPEDO_VERSION in the environment)
# - dpkg-buildpackage on a copy of the tracked source tree, in WORK_DIR (its
#   outputs land beside the copy, never outside the build folder); the
#   source package is built too, so that lintian sees debian/ as well;
# - lintian on both: no errors, no warnings; the experimental, pedantic
#   executable-in-usr-lib tag is overridden with its reason, and no override
#   is left unused;
# - the layout Debian games use; no font file of its own, only a link to a
#   file in the file list of the font package it depends on, from a version
#   that the installed one meets;
# - unpacked with dpkg-deb -x, the command answers --help and --version
#   without a window, and an unknown option with status 2; with the font's
#   package missing it says which package to install; started from another
#   folder on a private X screen it shows the title; xprop shows the class
#   (the desktop entry's StartupWMClass), the icon, the pid and machine, and
#   fixed size hints;
# - the package's own smoke test (debian/tests/smoke, autopkgtest's) passes
#   on the unpacked package;
# - the kept recordings replay to their kept traces;
# - the man page renders without a warning.
set -uo pipefail
pkg=$(readlink -f "$1")
source=$(readlink -f "$2")
version=$STAMPEDO_VERSION
appId=io.github.stampedo.Stampedo
arch=$(dpkg --print-architecture)
failures=0
source "$source/tests/install/play_title.sh"

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# What git tracks (and new files not yet ignored), as it stands in the tree.
rm -rf "$pkg/out"
copy=$pkg/out/stampedo-$version
mkdir -p "$copy"
(cd "$source" && git ls-files -z --cached --others --exclude-standard) |
    while IFS= read -r -d '' file; do
        [[ -e $source/$file ]] && printf '%s\0' "$file"
    done >"$pkg/files"
[[ -s $pkg/files ]] || { echo "no files listed by git in $source" >&2; exit 1; }
tar -C "$source" --null -T "$pkg/files" -cf - | tar -C "$copy" -xf - || exit 1

started=$SECONDS
(cd "$copy" && DEB_BUILD_OPTIONS=parallel=2 dpkg-buildpackage -us -uc) >"$pkg/build.log" 2>&1 || {
    tail -n 40 "$pkg/build.log" >&2
    echo "FAIL: dpkg-buildpackage failed (log: $pkg/build.log)" >&2
    exit 1
}
echo "package built in $((SECONDS - started)) s"
deb=$pkg/out/stampedo_${version}_$arch.deb
[[ -f $deb ]] || { echo "FAIL: no $deb" >&2; ls "$pkg/out" >&2; exit 1; }

started=$SECONDS
lintian --fail-on error,warning --info --pedantic --display-experimental --show-overrides \
    "$pkg/out/stampedo_${version}_$arch.changes" | tee "$pkg/lintian.log" ||
    fail "lintian reports errors or warnings"
grep -q "^O: stampedo: executable-in-usr-lib \[usr/lib/games/stampedo/stampedo\]" "$pkg/lintian.log" ||
    fail "executable-in-usr-lib is not overridden"
! grep -Eq "(unused|mismatched)-override" "$pkg/lintian.log" || fail "lintian finds an override that matches nothing"
echo "lintian ran in $((SECONDS - started)) s"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x failed" >&2; exit 1; }

[[ -x $root/usr/games/stampedo ]] || fail "no command at /usr/games/stampedo"
[[ -x $root/usr/lib/games/stampedo/stampedo ]] || fail "no program at /usr/lib/games/stampedo/stampedo"
for folder in images audio fonts; do
    [[ -d $root/usr/share/games/stampedo/$folder ]] || fail "no data folder /usr/share/games/stampedo/$folder"
done
desktop=$root/usr/share/applications/$appId.desktop
metainfo=$root/usr/share/metainfo/$appId.metainfo.xml
for file in "$desktop" "$metainfo" "$root/usr/share/icons/hicolor/scalable/apps/$appId.svg" \
    "$root/usr/share/icons/hicolor/48x48/apps/$appId.png" "$root/usr/share/man/man6/stampedo.6.gz"; do
    [[ -f $file ]] || fail "not in the package: ${file#"$root"}"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli rejects the metainfo"
grep -qx "Exec=/usr/games/stampedo" "$desktop" || fail "the desktop entry does not start /usr/games/stampedo"
wmClass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"

# The font: a link into the font package the game depends on, no copy.
fontLink=$root/usr/share/games/stampedo/fonts/handwriting.ttf
[[ -z $(find "$root" -type f \( -iname '*.ttf' -o -iname '*.otf' \)) ]] || fail "the package carries a font file"
if [[ -L $fontLink ]]; then
    fontFile=$(/usr/bin/python3 -c 'import os, sys; print(os.path.normpath(os.path.join(sys.argv[1], os.readlink(sys.argv[2]))))' \
        /usr/share/games/stampedo/fonts "$fontLink")
    fontPackage=$(dpkg -S "$fontFile" 2>/dev/null | cut -d: -f1)
    [[ -n $fontPackage ]] || fail "the font link points at $fontFile, which no installed package holds"
    dpkg -L "$fontPackage" 2>/dev/null | grep -qxF "$fontFile" ||
        fail "$fontFile is not in the file list of $fontPackage"
    # The dependency names the package with the lowest version known to
    # carry that file, which the installed one (the build checked) meets.
    bound=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -n "s/^ *$fontPackage (>= \([^)]*\)) *\$/\1/p")
    installed=$(dpkg-query -W -f='${Version}' "$fontPackage")
    if [[ -z $bound ]]; then
        fail "the package does not depend on $fontPackage (>= VERSION), which holds its font $fontFile"
    else
        dpkg --compare-versions "$installed" ge "$bound" ||
            fail "the installed $fontPackage $installed is older than the bound $bound"
    fi
    [[ -L $root$fontFile || -e $root$fontFile ]] && fail "the package carries $fontFile itself"
else
    fail "the font is not a link to the font package's file"
fi

man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man6/stampedo.6.gz" >/dev/null 2>"$work/man.err" ||
    fail "man cannot render the man page"
[[ ! -s $work/man.err ]] || fail "the man page renders with warnings: $(cat "$work/man.err")"

# No display: a command that tried to open a window would fail.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || exit 1
out=$(env -u DISPLAY "$root/usr/games/stampedo" --help 2>"$work/err")
status=$?
[[ $status == 0 && $out == *"Usage: stampedo"* && ! -s $work/err ]] ||
    fail "--help: status $status, output: $out, errors: $(cat "$work/err")"
out=$(env -u DISPLAY "$root/usr/games/stampedo" --version 2>"$work/err")
status=$?
[[ $status == 0 && $out == "stampedo $version" && ! -s $work/err ]] ||
    fail "--version: status $status, output: $out, errors: $(cat "$work/err")"
out=$(env -u DISPLAY "$root/usr/games/stampedo" --no-such-option 2>"$work/err")
status=$?
[[ $status == 2 && -z $out && $(head -n1 "$work/err") == "stampedo: unknown option --no-such-option" ]] ||
    fail "an unknown option: status $status, output: $out, errors: $(cat "$work/err")"

# The font's package not installed: the game names the file, where its link
# leads, and the package.
fontProblem() {
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$root/usr/games/stampedo" >/dev/null 2>"$work/err"
    echo "status $?"
    cat "$work/err"
}
export -f fontProblem
export root
"$source/scripts/with-xvfb.sh" bash -c fontProblem >"$work/font.log"
expected="status 1
stampedo: the font $root/usr/share/games/stampedo/fonts/handwriting.ttf (a link to $root$fontFile,\
 which is missing) cannot be used: FT_New_Face failed (there is probably a problem with your font\
 file); it comes with the package $fontPackage: sudo apt install --reinstall $fontPackage\
 (without sudo: su -c 'apt install --reinstall $fontPackage')"
[[ $(cat "$work/font.log") == "$expected" ]] ||
    fail "without its font's package the game says: $(cat "$work/font.log")"
cat "$work/font.log"

# What installing the dependency does to a real root: the file is there.
mkdir -p "$root$(dirname "$fontFile")"
ln -s "$fontFile" "$root$fontFile"

# Runs while the title shows: what the window tells the desktop.
checkIdentity() {
    local window=$1 pid=$2 ok=0 props
    props=$(xprop -id "$window" WM_CLASS _NET_WM_PID WM_CLIENT_MACHINE WM_NORMAL_HINTS)
    echo "$props"
    [[ $props == *'WM_CLASS(STRING) = "stampedo", "'"$wmClass"'"'* ]] ||
        { echo "WM_CLASS is not stampedo, $wmClass (the desktop entry's StartupWMClass)" >&2; ok=1; }
    [[ $props == *"_NET_WM_PID(CARDINAL) = $pid"$'\n'* ]] || { echo "_NET_WM_PID is not $pid" >&2; ok=1; }
    [[ $props == *"WM_CLIENT_MACHINE(STRING) = \"$(uname -n)\""* ]] ||
        { echo "WM_CLIENT_MACHINE is not $(uname -n)" >&2; ok=1; }
    [[ $props == *"minimum size: 800 by 600"*"maximum size: 800 by 600"* ]] ||
        { echo "the size hints do not hold the window at 800 by 600" >&2; ok=1; }
    xprop -id "$window" -notype 32c _NET_WM_ICON |
        /usr/bin/python3 "$source/tests/package/window_icon.py" "$source/install/icons" 16 32 48 64 || ok=1
    return $ok
}
export -f playTitle gameWindow checkIdentity
export work wmClass source
"$source/scripts/with-xvfb.sh" bash -c 'playTitle "$0" "$1" checkIdentity' \
    "$root/usr/games/stampedo" "$source/data/images/titlescreen.png" ||
    fail "the unpacked game did not show its title with its identity and quit cleanly on Escape"

# The package's build flags give the same game: each kept recording replays
# to its kept trace, as it does in the build under test.
replayCorpus() {
    local recording name ok=0
    for recording in "$source"/tests/replays/*.rec; do
        name=$(basename "$recording" .rec)
        SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$root/usr/games/stampedo" \
            --replay "$recording" --fast --trace "$work/$name.trace" >/dev/null 2>&1 ||
            { echo "$name: the replay failed" >&2; ok=1; continue; }
        cmp -s "$work/$name.trace" "$source/tests/replays/$name.trace" ||
            { echo "$name: the package's trace differs from the kept one" >&2; ok=1; }
    done
    return $ok
}
export -f replayCorpus
"$source/scripts/with-xvfb.sh" bash -c replayCorpus ||
    fail "the package does not replay the kept recordings to their kept traces"

# The package's smoke test, as autopkgtest runs it on an installed package.
"$source/debian/tests/smoke" "$root" || fail "the package's smoke test fails on the unpacked package"

if [[ $failures == 0 ]]; then
    echo "package: passed"
fi
[[ $failures == 0 ]]
