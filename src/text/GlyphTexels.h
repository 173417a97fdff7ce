// The texels of one glyph texture, made from a FreeType bitmap without any GL
// call: the bitmap's coverage in the top-left corner of a power-of-two
// luminance-alpha image. Used by the glyph font's build.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

struct GlyphTexels {
    unsigned int width = 0;      // bitmap columns
    unsigned int rows = 0;       // bitmap rows
    unsigned int texWidth = 1;   // power of two, at least width
    unsigned int texHeight = 1;  // power of two, at least rows
    // texWidth x texHeight pairs (luminance, alpha), rows back to back and top
    // row first; both bytes are the coverage, 0 outside the bitmap. The
    // default is the empty glyph: one transparent texel.
    std::vector<unsigned char> data = std::vector<unsigned char>(2, 0);
};

// Reads the bitmap row by row through its pitch (which may be negative or wider
// than the row). Bitmaps that are not 8-bit grey (1-bit strikes, 2- and 4-bit
// grey) are converted first and scaled to 0..255; a bitmap that cannot be read
// safely gives the empty glyph.
GlyphTexels expandBitmap(FT_Library library, const FT_Bitmap& bitmap);
