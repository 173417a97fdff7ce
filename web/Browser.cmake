# The browser build of the game: the same sources compiled by Emscripten into
# a page (build/web/site/index.html) with the data preloaded. GL 1.x calls
# that the browser's GL emulation lacks go through web/gl; the SDL audio with
# its MP3 decoder is the desktop's and stays out (src/app leaves out its X
# window parts itself): the page's Web Audio decodes and plays the music.
set(STAMPEDO_WEB_PREFIX "" CACHE PATH "zlib, libpng and FreeType built for the browser")
if(NOT EXISTS "${STAMPEDO_WEB_PREFIX}/lib/libfreetype.a")
  message(FATAL_ERROR "Build the browser's libraries first: web/build.sh does it all")
endif()

# The font build reports failure by throwing, which the page shows.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(web ${PROJECT_SOURCE_DIR}/web)
add_library(stampedo_glcompat STATIC ${web}/gl/GlCompat.cpp)
target_include_directories(stampedo_glcompat PUBLIC ${web}/gl)

# The same split as the desktop's: the GL-free library needs only libpng and
# FreeType; the rest draws through the compatibility layer.
add_library(stampedo_logic STATIC)
target_include_directories(stampedo_logic PUBLIC
  ${PROJECT_SOURCE_DIR}/src
  ${STAMPEDO_WEB_PREFIX}/include
  ${STAMPEDO_WEB_PREFIX}/include/freetype2)
target_link_libraries(stampedo_logic PUBLIC
  ${STAMPEDO_WEB_PREFIX}/lib/libpng16.a
  ${STAMPEDO_WEB_PREFIX}/lib/libfreetype.a
  ${STAMPEDO_WEB_PREFIX}/lib/libz.a)

add_library(stampedo_core STATIC)
target_compile_options(stampedo_core PUBLIC -include ${web}/gl/GlCompat.h)
target_link_libraries(stampedo_core PUBLIC stampedo_logic stampedo_glcompat)
foreach(subsystem app gfx input play text sound)
  add_subdirectory(src/${subsystem})
endforeach()
get_target_property(sources stampedo_core SOURCES)
list(FILTER sources EXCLUDE REGEX "/(AudioLayer|Mp3Stream)\\.cpp$")
set_property(TARGET stampedo_core PROPERTY SOURCES ${sources} ${web}/AudioLayerWeb.cpp)

set(pageParts ${web}/shell.html ${web}/page.js ${web}/pause.js ${web}/audio.js)
add_executable(stampedo ${web}/WebMain.cpp)
target_link_libraries(stampedo PRIVATE stampedo_core)
target_link_options(stampedo PRIVATE
  -sLEGACY_GL_EMULATION=1
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${web}/shell.html"
  "SHELL:--pre-js ${web}/page.js"
  "SHELL:--pre-js ${web}/pause.js"
  "SHELL:--js-library ${web}/audio.js"
  "SHELL:--exclude-file *.txt"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/images@/images"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/fonts@/fonts"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/audio@/audio")
set_target_properties(stampedo PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
  LINK_DEPENDS "${pageParts}")
