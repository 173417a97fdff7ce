#!/usr/bin/env bash
# scripts/install-deps.sh as root, as a user with sudo and as one without,
# with a build dependency missing:
#   install_deps_test.sh SOURCE_DIR
# The missing package is real: a private copy of dpkg's database without
# libpng-dev (DPKG_ADMINDIR), so dpkg-checkbuilddeps finds it unmet on this
# machine's own debian/control. The users are real too (root, and nobody
# through runuser). Only apt-get and sudo are stand-ins that write down how
# they were called, so that nothing is ever installed; the user without
# sudo has none on PATH, and must be told the su command and change nothing.
# Needs root for runuser; about a second.
set -uo pipefail
source=$(readlink -f "$1")
if [[ $(id -u) -ne 0 ]]; then
    echo "install_deps: needs root, to run the script as another user" >&2
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The tree as nobody can read it, and dpkg's database without libpng-dev.
mkdir -p "$work/tree/scripts" "$work/tree/debian" "$work/dpkg" "$work/bin" "$work/nosudo"
cp "$source"/scripts/install-deps.sh "$source"/scripts/deps-*.txt "$work/tree/scripts/"
cp "$source/debian/control" "$work/tree/debian/"
awk -v RS= -v ORS='\n\n' '!/^Package: libpng-dev\n/' /var/lib/dpkg/status >"$work/dpkg/status"
# The stand-ins log one line a call, and run nothing.
cat >"$work/bin/apt-get" <<'SPY'
#!/bin/sh
echo "$(id -un): apt-get $*" >>"$SPY_LOG"
SPY
cat >"$work/bin/sudo" <<'SPY'
#!/bin/sh
echo "$(id -un): sudo $*" >>"$SPY_LOG"
SPY
chmod 755 "$work/bin/apt-get" "$work/bin/sudo"
cp "$work/bin/apt-get" "$work/nosudo/"
# A PATH without sudo: links to the system's tools, the first folder's
# where two hold one name, and none to sudo.
mkdir -p "$work/system"
for folder in /sbin /usr/sbin /bin /usr/bin /usr/local/bin; do
    [[ -d $folder && -n $(ls -A "$folder") ]] && ln -sf "$folder"/* "$work/system/"
done
rm -f "$work/system/sudo"

# run USER BIN: the script as USER with BIN first on PATH; sets out, status.
run() {
    local user=$1 bin=$2
    : >"$work/log"
    chmod 666 "$work/log"
    local command=(env -i "PATH=$work/$bin:$work/system" "DPKG_ADMINDIR=$work/dpkg"
        "SPY_LOG=$work/log" bash "$work/tree/scripts/install-deps.sh" test)
    if [[ $user == root ]]; then
        out=$("${command[@]}" </dev/null 2>&1)
    else
        out=$(runuser -u "$user" -- "${command[@]}" </dev/null 2>&1)
    fi
    status=$?
}

# Root installs with apt-get itself.
run root bin
[[ $status == 0 ]] || fail "as root: status $status: $out"
grep -q "^root: apt-get .* build-dep -y -q --no-install-recommends $work/tree\$" "$work/log" ||
    fail "as root: no apt-get build-dep of the tree: $(cat "$work/log")"
! grep -q sudo "$work/log" || fail "as root: sudo was used: $(cat "$work/log")"

# A user with sudo installs through it.
run nobody bin
[[ $status == 0 ]] || fail "with sudo: status $status: $out"
grep -q "^nobody: sudo env DEBIAN_FRONTEND=noninteractive apt-get .* build-dep .* $work/tree\$" \
    "$work/log" || fail "with sudo: apt-get build-dep was not run through sudo: $(cat "$work/log")"
! grep -q "^nobody: apt-get" "$work/log" || fail "with sudo: apt-get ran without it: $(cat "$work/log")"

# A user without sudo changes nothing and is told what to run as root.
cp "$work/dpkg/status" "$work/status.before"
run nobody nosudo
[[ $status == 1 ]] || fail "without sudo: status $status, not 1: $out"
[[ ! -s "$work/log" ]] || fail "without sudo: apt-get was run: $(cat "$work/log")"
cmp -s "$work/dpkg/status" "$work/status.before" || fail "without sudo: dpkg's database changed"
grep -qx "  su -c '$work/tree/scripts/install-deps.sh test'" <<<"$out" ||
    fail "without sudo: not told the su command: $out"
grep -q "missing build dependencies of debian/control: libpng-dev" <<<"$out" ||
    fail "without sudo: the missing package is not named: $out"

# Nothing missing: nothing asked of anyone, with or without sudo.
cp /var/lib/dpkg/status "$work/dpkg/status"
run nobody nosudo
[[ $status == 0 && -z $out && ! -s "$work/log" ]] ||
    fail "with nothing missing: status $status, log $(cat "$work/log"), output: $out"

if [[ $failures == 0 ]]; then
    echo "install_deps: passed"
fi
[[ $failures == 0 ]]
