#!/usr/bin/env bash
# Installs the browser build's tools (Debian's Emscripten and Chromium) and
# builds zlib, libpng and FreeType for the browser from Debian's source
# packages (web/debian-sources.sh: the newest of the main and security
# suites) into build/web-deps, saying which version of each it built.
# Everything lands in the build folder and is kept: a second run only checks
# and takes seconds.
#
# Prints the lines to source for the tools: `eval "$(web/setup.sh)"`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"

"$root/scripts/install-deps.sh" web >&2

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

# The versions built, Debian 12's newest across its main and security
# suites when they were last raised: web/debian-sources.sh takes a newer one
# if the archive has it, and says so (raise the pin to it). A folder fetched
# for other pins is fetched and built again.
sources=(zlib=1:1.2.13.dfsg-1+deb12u1 libpng1.6=1.6.39-2+deb12u6 freetype=2.12.1+dfsg-5+deb12u4)

fetch_sources() {
  [[ -e "$deps/src/fetched.stamp" && $(<"$deps/src/fetched.stamp") == "${sources[*]}" ]] && return
  rm -f "$deps/libraries.stamp"
  "$root/web/debian-sources.sh" "$deps" "${sources[@]}"
  echo "${sources[*]}" >"$deps/src/fetched.stamp"
}

# compile NAME LIBRARY FLAGS... -- SOURCES...: one static library from
# the given sources, in one compiler run. The libraries' own configure and
# CMake scripts cost more than the compiling: each of their checks starts
# the compiler anew. What those checks would find is the same every time here.
compile() {
  local name=$1 library=$2
  shift 2
  local flags=() sources=()
  while [[ $1 != -- ]]; do flags+=("$1"); shift; done
  shift
  sources=("$@")
  local objects="$deps/objects-$name"
  rm -rf "$objects"
  mkdir -p "$objects" "$prefix/lib"
  (cd "$objects" && emcc -c -O2 "${flags[@]}" "${sources[@]}")
  rm -f "$prefix/lib/$library"
  emar rcs "$prefix/lib/$library" "$objects"/*.o
}

# The FreeType modules that open and draw the game's font (OpenType, with
# TrueType or CFF outlines), and no others.
freetype_modules() {
  cat <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
}

fetch_sources
source_dir() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -1; }
if [[ ! -e "$deps/libraries.stamp" ]]; then
  echo "Building zlib, libpng and FreeType for the browser" >&2
  mkdir -p "$prefix/include"
  zlib=$(source_dir zlib)
  # What zlib's configure writes into zconf.h: this C library has unistd.h.
  sed -i '/^#ifdef HAVE_UNISTD_H.* may be/s/def HAVE_UNISTD_H\(.*\) may be/ 1\1 was/' "$zlib/zconf.h"
  compile zlib libz.a -- "$zlib"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite}.c \
    "$zlib"/{infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$zlib"/zlib.h "$zlib"/zconf.h "$prefix/include/"

  png=$(source_dir libpng1.6)
  cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
  compile libpng libpng16.a -I"$prefix/include" -I"$png" -- \
    "$png"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset}.c \
    "$png"/{pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  cp "$png"/png.h "$png"/pngconf.h "$png"/pnglibconf.h "$prefix/include/"

  freetype=$(source_dir freetype)
  mkdir -p "$deps/freetype-config"
  freetype_modules > "$deps/freetype-config/ftmodule-web.h"
  compile freetype libfreetype.a -DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB \
    '-DFT_CONFIG_MODULES_H=<ftmodule-web.h>' -I"$deps/freetype-config" -I"$freetype/include" \
    -I"$prefix/include" -- \
    "$freetype"/src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftglyph,ftbitmap}.c \
    "$freetype"/src/{truetype/truetype,sfnt/sfnt,smooth/smooth,autofit/autofit}.c \
    "$freetype"/src/{cff/cff,psaux/psaux,psnames/psnames,pshinter/pshinter,gzip/ftgzip}.c
  rm -rf "$prefix/include/freetype2"
  mkdir -p "$prefix/include/freetype2"
  cp -r "$freetype"/include/ft2build.h "$freetype"/include/freetype "$prefix/include/freetype2/"
  touch "$deps/libraries.stamp"
  echo "Built for the browser, from Debian's sources:" >&2
  while read -r name version rest; do
    echo "  $name $version from $rest" >&2
  done <"$deps/src/versions"
fi

echo "export NODE_PATH=$NODE_PATH EM_CACHE=$EM_CACHE STAMPEDO_WEB_PREFIX=$prefix"
