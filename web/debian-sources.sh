#!/usr/bin/env bash
# Fetches the Debian source packages of the page's libraries into FOLDER/src,
# each at the newest version Debian 12 offers across its main suite and its
# security suite, where patched libraries arrive first:
#   web/debian-sources.sh FOLDER NAME=PIN...
# PIN is the version expected (web/setup.sh keeps the pins). A newer one in
# the archive is taken, and said to be newer, for the pin to be brought up to
# date. A pin newer than anything the archive offers (a mirror that lags
# behind, a mistyped pin) stops it with status 1 before anything is fetched:
# an older library would lack the fixes the pin was raised for. Where the
# newest version's files cannot be downloaded, the next one down is taken
# and said to lack its fixes. Each package taken goes on stderr and into
# FOLDER/src/versions, a line each: NAME VERSION SUITE[; NOTES].
# STAMPEDO_DEBIAN_ARCHIVE names another mirror of deb.debian.org (its debian/
# and debian-security/ folders), such as a local one.
set -euo pipefail
folder=$1
shift
archive=${STAMPEDO_DEBIAN_ARCHIVE:-http://deb.debian.org}
say() { echo "web/debian-sources.sh: $*" >&2; }

# apt-get source needs deb-src entries: a private list and state folder,
# leaving the machine's apt configuration alone.
apt_options=(
  -o "Dir::Etc::SourceList=$folder/apt/sources.list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$folder/apt/lists"
  -o "Dir::Cache=$folder/apt/cache"
  -o "APT::Sandbox::User=root"
)
rm -rf "$folder/src"
mkdir -p "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/src"
keyring="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]"
printf '%s\n' "deb-src $keyring $archive/debian bookworm main" \
  "deb-src $keyring $archive/debian-security bookworm-security main" >"$folder/apt/sources.list"
apt-get "${apt_options[@]}" -q update >&2

# The versions of NAME the archive offers, newest first, into `versions`,
# and the suites that hold each into `suites` (VERSION: SUITE...).
declare -a versions
declare -A suites
offered() {
  versions=()
  suites=()
  local version suite i
  while read -r version suite; do
    [[ -n ${suites[$version]:-} ]] || versions+=("$version")
    suites[$version]="${suites[$version]:-}${suites[$version]:+, }$suite"
  done < <(apt-cache "${apt_options[@]}" madison "$1" 2>/dev/null |
    awk -F'|' '$3 ~ / Sources *$/ { gsub(/ /, "", $2); split($3, where, " ");
                                     split(where[2], suite, "/"); print $2, suite[1] }')
  # Newest first, in dpkg's order (epochs, tildes): a handful at most.
  for ((i = 1; i < ${#versions[@]}; i++)); do
    version=${versions[i]}
    local j=$i
    while ((j > 0)) && dpkg --compare-versions "$version" gt "${versions[j - 1]}"; do
      versions[j]=${versions[j - 1]}
      j=$((j - 1))
    done
    versions[j]=$version
  done
}

# Check every pin against the archive before fetching anything.
stop=0
for pin in "$@"; do
  name=${pin%%=*}
  offered "$name"
  if [[ ${#versions[@]} -eq 0 ]]; then
    say "$name is not in the archive at $archive"
    stop=1
  elif dpkg --compare-versions "${pin#*=}" gt "${versions[0]}"; then
    say "$name: the pin ${pin#*=} is newer than the archive's newest, ${versions[0]}" \
      "(${suites[${versions[0]}]}); is the mirror behind, or the pin wrong?"
    stop=1
  fi
done
[[ $stop -eq 0 ]] || exit 1

# The newest of each, or where its files cannot be had (a mirror without
# that suite's sources), the next one down, said loudly: it lacks the fixes
# of the one above.
: >"$folder/src/versions"
for pin in "$@"; do
  name=${pin%%=*}
  pinned=${pin#*=}
  offered "$name"
  fetched=
  missed=()
  for version in "${versions[@]}"; do
    if (cd "$folder/src" && apt-get "${apt_options[@]}" -q source "$name=$version") \
      >"$folder/apt/fetch.log" 2>&1; then
      fetched=$version
      break
    fi
    missed+=("$version (${suites[$version]})")
  done
  if [[ -z $fetched ]]; then
    cat "$folder/apt/fetch.log" >&2
    say "$name: no version could be downloaded from $archive"
    exit 1
  fi
  # The suite it came from: apt's line for the package's .dsc.
  suite=$(sed -n "s|^Get:[0-9]* [^ ]* \([^ /]*\)/[^ ]* $name [^ ]* (dsc).*|\1|p" \
    "$folder/apt/fetch.log" | head -1)
  suite=${suite:-${suites[$fetched]}}
  note=
  if [[ ${#missed[@]} -gt 0 ]]; then
    note=$(printf '%s, ' "${missed[@]}")
    note="; the newer ${note%, } could not be downloaded, and this one lacks their fixes"
  fi
  dpkg --compare-versions "$fetched" le "$pinned" ||
    note="$note; newer than the pin $pinned: bring the pin up to date"
  say "$name $fetched from $suite$note"
  echo "$name $fetched $suite$note" >>"$folder/src/versions"
done
