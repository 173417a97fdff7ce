# The browser platform: the same sources compiled by Emscripten, linking zlib,
# libpng and FreeType built for the browser and drawing through the GL 1.x
# compatibility layer in web/gl, which the browser's GL emulation lacks. The
# page itself is web/CMakeLists.txt; src/sound picks the Web Audio music, and
# src/desktop, the desktop window's X parts and entry point, is left out.
if(NOT EXISTS "${STAMPEDO_WEB_PREFIX}/lib/libfreetype.a")
  message(FATAL_ERROR "Build the browser's libraries first: web/build.sh does it all")
endif()

# The font build reports failure by throwing, which the page shows.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(stampedo_png_freetype INTERFACE)
target_include_directories(stampedo_png_freetype INTERFACE
  ${STAMPEDO_WEB_PREFIX}/include
  ${STAMPEDO_WEB_PREFIX}/include/freetype2)
target_link_libraries(stampedo_png_freetype INTERFACE
  ${STAMPEDO_WEB_PREFIX}/lib/libpng16.a
  ${STAMPEDO_WEB_PREFIX}/lib/libfreetype.a
  ${STAMPEDO_WEB_PREFIX}/lib/libz.a)

add_library(stampedo_glcompat STATIC ${PROJECT_SOURCE_DIR}/web/gl/GlCompat.cpp)
target_include_directories(stampedo_glcompat PUBLIC ${PROJECT_SOURCE_DIR}/web/gl)
add_library(stampedo_gl INTERFACE)
target_compile_options(stampedo_gl INTERFACE -include ${PROJECT_SOURCE_DIR}/web/gl/GlCompat.h)
target_link_libraries(stampedo_gl INTERFACE stampedo_glcompat)
