#!/usr/bin/env bash
# Installs the browser build's tools (Debian's Emscripten and Chromium) and
# builds zlib, libpng and FreeType for the browser from Debian's source
# packages into build/web-deps. Everything lands in the build folder and is
# kept: a second run only checks and takes seconds.
#
# Prints the lines to source for the tools: `eval "$(web/setup.sh)"`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"

"$root/scripts/install-deps.sh" run web >&2

# Emscripten's optimiser needs Debian's acorn; its system libraries come
# prebuilt with the package and are only linked from a cache of our own, so
# nothing is ever written under /usr.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$deps/em-cache"
if [[ ! -e "$EM_CACHE/sysroot_install.stamp" ]]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE"
  cp -rs /usr/share/emscripten/cache/. "$EM_CACHE/"
  rm -f "$EM_CACHE/cache.lock"
fi

# The versions of Debian 12's main archive, so that every machine builds the
# same libraries. When the archive moves past one of them, apt-get says so:
# take the new version from `apt-cache showsrc` with the same options.
sources=(zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 freetype=2.12.1+dfsg-5+deb12u4)

# apt-get source needs deb-src entries: a private list and state folder,
# leaving the machine's apt configuration alone.
apt_options=(
  -o "Dir::Etc::SourceList=$deps/apt/sources.list"
  -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$deps/apt/lists"
  -o "Dir::Cache=$deps/apt/cache"
  -o "APT::Sandbox::User=root"
)

fetch_sources() {
  [[ -e "$deps/src/fetched.stamp" ]] && return
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
    "http://deb.debian.org/debian bookworm main" > "$deps/apt/sources.list"
  apt-get "${apt_options[@]}" -q update >&2
  (cd "$deps/src" && apt-get "${apt_options[@]}" -q source "${sources[@]}" >&2)
  touch "$deps/src/fetched.stamp"
}

# build NAME SOURCE-DIR CMAKE-OPTIONS...: one library, static, into $prefix.
build() {
  local name=$1 source=$2
  shift 2
  [[ -e "$deps/$name.stamp" ]] && return
  echo "Building $name for the browser" >&2
  rm -rf "$deps/build-$name"
  emcmake cmake -S "$source" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/build-$name" -j"$(nproc)" >>"$deps/$name.log" 2>&1
  cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1
  touch "$deps/$name.stamp"
}

fetch_sources
source_dir() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -1; }
# Debian's zlib source leaves out the Windows files its CMake project lists:
# its own configure script builds it.
if [[ ! -e "$deps/zlib.stamp" ]]; then
  echo "Building zlib for the browser" >&2
  (cd "$(source_dir zlib)" && emconfigure ./configure --static --prefix="$prefix" \
    && emmake make -j"$(nproc)" install) >"$deps/zlib.log" 2>&1
  touch "$deps/zlib.stamp"
fi
build libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

echo "export NODE_PATH=$NODE_PATH EM_CACHE=$EM_CACHE STAMPEDO_WEB_PREFIX=$prefix"
