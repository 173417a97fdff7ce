#!/usr/bin/env bash
# Installs what is missing to build the game, then to run the tools of the
# lists named on the command line (test, web: scripts/deps-NAME.txt). What
# building needs is debian/control's Build-Depends, installed with
# `apt-get build-dep` on this tree. Does nothing when all is present.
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

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# dpkg-checkbuilddeps (dpkg-dev, which building brings) tells whether the
# build dependencies are all there; without it they cannot be.
buildDeps=0
(cd "$root" && dpkg-checkbuilddeps >/dev/null 2>&1) || buildDeps=1
[[ $buildDeps -eq 0 && ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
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
