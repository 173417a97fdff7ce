#!/usr/bin/env bash
# Installs what is missing to build the game, then to run the tools of the
# lists named on the command line (test, web: scripts/deps-NAME.txt). What
# building needs is debian/control's Build-Depends, installed with
# `apt-get build-dep` on this tree. Does nothing when all is present.
#
# Installing needs root: as root it runs apt-get itself, as a user with sudo
# through sudo. A user without sudo (a Debian installed with a root password)
# is given the `su -c` command to run, and nothing is changed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

wanted=()
for list in "$@"; do
  while read -r package _; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    wanted+=("$package")
  done < "$here/deps-$list.txt"
done

# One dpkg-query for them all: a start of it each takes seconds on a busy
# machine.
declare -A installed=()
if [[ ${#wanted[@]} -gt 0 ]]; then
  while read -r package status; do
    [[ $status == "install ok installed" ]] && installed[$package]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
fi
missing=()
for package in "${wanted[@]}"; do
  [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
# dpkg-checkbuilddeps (dpkg-dev, which building brings) tells whether the
# build dependencies are all there; without it they cannot be. It reads the
# same package database as dpkg-query, DPKG_ADMINDIR's when that is set.
admindir=()
[[ -n "${DPKG_ADMINDIR:-}" ]] && admindir=(--admindir="$DPKG_ADMINDIR")
buildDeps=0
if ! command -v dpkg-checkbuilddeps >/dev/null; then
  buildDeps=1
  unmet="all of them (dpkg-dev, which checks them, is missing)"
elif ! unmet=$(cd "$root" && dpkg-checkbuilddeps "${admindir[@]}" 2>&1); then
  buildDeps=1
  unmet=${unmet##*: }
fi
[[ $buildDeps -eq 0 && ${#missing[@]} -eq 0 ]] && exit 0

# Who may install: root, or a user whom sudo lets (sudo -v asks for the
# password once, if it needs one).
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null && sudo -v; then
    sudo=(sudo)
  else
    [[ $buildDeps -eq 0 ]] ||
      echo "scripts/install-deps.sh: missing build dependencies of debian/control: $unmet" >&2
    [[ ${#missing[@]} -eq 0 ]] || echo "scripts/install-deps.sh: missing: ${missing[*]}" >&2
    command=$(printf '%q ' "$here/install-deps.sh" "$@")
    command=${command% }
    echo "scripts/install-deps.sh: installing needs root, and $(id -un) cannot use sudo;" \
      "nothing was changed. Run, with root's password:" >&2
    echo "  su -c '${command//\'/\'\\\'\'}'" >&2
    echo "then run this command again." >&2
    exit 1
  fi
fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -q
if [[ $buildDeps -eq 1 ]]; then
  echo "Installing the build dependencies of debian/control"
  "${apt[@]}" build-dep -y -q --no-install-recommends "$root"
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
