# The browser build: Debian's Emscripten. Configure and build with the
# environment web/setup.sh prints (web/build.sh does both).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
