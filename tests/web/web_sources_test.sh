#!/usr/bin/env bash
# web/debian-sources.sh against a small archive of its own on disk, laid out
# as deb.debian.org's main and security suites, with tiny source packages
# made here by dpkg-source:
#   web_sources_test.sh SOURCE_DIR
# The newest version across both suites is fetched, and reported with the
# suite it came from; a newer one than the pin says so; one whose files the
# mirror lacks gives way to the next one down, said to lack its fixes; a pin
# newer than the archive stops everything before a fetch. The archive is
# unsigned, so apt is told to accept it (APT_CONFIG). A few seconds.
set -uo pipefail
source=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# package SUITE-FOLDER POOL NAME VERSION: a source package in the archive.
package() {
    local root=$work/archive/$1 pool=$2 name=$3 version=$4
    local upstream=${version%-*} made=$work/made/$1/$name-$version
    local tree=$made/$name-$upstream
    mkdir -p "$tree/debian/source" "$root/$pool/$name"
    echo "$name $upstream" >"$tree/README"
    tar -czf "$made/${name}_$upstream.orig.tar.gz" -C "$made" "$name-$upstream"
    echo "3.0 (quilt)" >"$tree/debian/source/format"
    printf 'Source: %s\nMaintainer: Test <test@example.org>\n\nPackage: %s\nArchitecture: all\nDescription: test\n test\n' \
        "$name" "$name" >"$tree/debian/control"
    printf '%s (%s) bookworm; urgency=low\n\n  * Test.\n\n -- Test <test@example.org>  Thu, 17 Dec 2026 00:00:00 +0000\n' \
        "$name" "$version" >"$tree/debian/changelog"
    (cd "$made" && dpkg-source -q -b "$name-$upstream" >/dev/null 2>&1) || fail "dpkg-source $name $version"
    cp "$made"/*.dsc "$made"/*.tar.* "$root/$pool/$name/"
}
index() {
    local root=$work/archive/$1 suite=$2
    mkdir -p "$root/dists/$suite/main/source"
    (cd "$root" && dpkg-scansources pool >"dists/$suite/main/source/Sources" 2>/dev/null)
}

package debian pool/main zlib 1.0-1
package debian pool/main libpng1.6 2.0-1
package debian pool/main freetype 3.0-1
package debian pool/main gone 1.0-1
package debian-security pool/updates/main zlib 1.0-1+deb12u1
package debian-security pool/updates/main freetype 3.0-1
package debian-security pool/updates/main gone 1.0-1+deb12u1
index debian bookworm
index debian-security bookworm-security
# Listed in the security suite, but its files are not on the mirror.
rm -r "$work/archive/debian-security/pool/updates/main/gone"

cat >"$work/apt.conf" <<'CONF'
Acquire::AllowInsecureRepositories "true";
APT::Get::AllowUnauthenticated "true";
CONF
fetch() {
    APT_CONFIG=$work/apt.conf STAMPEDO_DEBIAN_ARCHIVE=file://$work/archive \
        "$source/web/debian-sources.sh" "$work/deps" "$@" >"$work/out" 2>&1
}
# The version in the unpacked source's own changelog.
unpacked() {
    local tree
    tree=$(find "$work/deps/src" -maxdepth 1 -type d -name "$1-*" | head -1)
    [[ -n $tree ]] && dpkg-parsechangelog -l "$tree/debian/changelog" -S Version
}

fetch zlib=1.0-1 libpng1.6=2.0-1 freetype=3.0-1 gone=1.0-1+deb12u1
status=$?
[[ $status == 0 ]] || fail "status $status: $(cat "$work/out")"
# Each package as the versions file has it and as it is said (with "from").
said() { grep -Fqx "web/debian-sources.sh: $1 $2 from $3" "$work/out" || fail "not said: $1 $2 from $3"; }
check() {
    grep -Fqx "$1 $2 $3" "$work/deps/src/versions" 2>/dev/null ||
        fail "no line '$1 $2 $3' in the versions: $(cat "$work/deps/src/versions" 2>&1)"
    said "$@"
}
check zlib 1.0-1+deb12u1 "bookworm-security; newer than the pin 1.0-1: bring the pin up to date"
check libpng1.6 2.0-1 bookworm
check gone 1.0-1 "bookworm; the newer 1.0-1+deb12u1 (bookworm-security) could not be downloaded, and this one lacks their fixes"
# In both suites: from whichever apt took it.
suite=$(sed -n 's/^freetype 3.0-1 //p' "$work/deps/src/versions" 2>/dev/null)
[[ $suite == bookworm || $suite == bookworm-security ]] || fail "freetype 3.0-1 from '$suite'"
said freetype 3.0-1 "$suite"
for built in zlib=1.0-1+deb12u1 libpng1.6=2.0-1 freetype=3.0-1 gone=1.0-1; do
    [[ $(unpacked "${built%%=*}") == "${built#*=}" ]] ||
        fail "${built%%=*}: unpacked $(unpacked "${built%%=*}"), not ${built#*=}"
done

# A pin ahead of the archive stops it before anything is fetched.
fetch zlib=1.0-1+deb12u2 libpng1.6=2.0-1
status=$?
[[ $status == 1 ]] || fail "a pin ahead of the archive: status $status, not 1"
grep -q "zlib: the pin 1.0-1+deb12u2 is newer than the archive's newest, 1.0-1+deb12u1 (bookworm-security)" \
    "$work/out" || fail "a pin ahead of the archive is not said so: $(cat "$work/out")"
! grep -q "no longer in the archive" "$work/out" || fail "a pin ahead is called gone: $(cat "$work/out")"
[[ -z $(unpacked libpng1.6) && ! -e "$work/deps/src/versions" ]] ||
    fail "a pin ahead of the archive: something was fetched"

if [[ $failures == 0 ]]; then
    echo "web_sources: passed"
fi
[[ $failures == 0 ]]
