// Turns the bytes of a PNG file into a Picture, without GL, so that it can be
// tested and fuzzed on its own. Grey becomes RGB, palettes become RGB, 16-bit
// samples become 8-bit; alpha is kept exactly when the file has it (a tRNS
// chunk counts). Used by the PNG file loading only.
#pragma once

#include <cstddef>

#include "gfx/Picture.h"

// Guards against hostile headers: larger pictures are refused before any
// pixel memory is taken.
const int maxPictureSide = 8192;
const long maxPicturePixels = 4096L * 4096L;

// True on success. On any failure (not a PNG, truncated, corrupt, too large)
// returns false, leaves `picture` empty and prints nothing.
bool decodePng(const unsigned char* bytes, std::size_t size, Picture& picture);
