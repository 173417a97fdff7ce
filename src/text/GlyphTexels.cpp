#include "text/GlyphTexels.h"

#include FT_BITMAP_H

#include <cstdlib>

#include "gfx/PowerOfTwo.h"

namespace {
// Copies an 8-bit bitmap whose values run from 0 to levels - 1 into texels,
// stretching them to 0..255.
GlyphTexels expandGrey(const FT_Bitmap& grey)
{
    GlyphTexels texels;
    unsigned int levels = grey.num_grays > 1 ? grey.num_grays : 256;
    unsigned int stride = static_cast<unsigned int>(std::abs(grey.pitch));
    bool readable = grey.buffer != nullptr && stride >= grey.width;
    if (!readable || grey.width == 0 || grey.rows == 0) {
        return texels;
    }
    texels.width = grey.width;
    texels.rows = grey.rows;
    texels.texWidth = nextPowerOfTwo(grey.width);
    texels.texHeight = nextPowerOfTwo(grey.rows);
    texels.data.assign(static_cast<size_t>(texels.texWidth) * texels.texHeight * 2, 0);

    // With a negative pitch the rows are stored bottom-up: the top row is the
    // last one in memory, and adding the pitch still steps one row down.
    const unsigned char* topRow = grey.buffer;
    if (grey.pitch < 0) {
        topRow += static_cast<size_t>(stride) * (grey.rows - 1);
    }
    for (unsigned int y = 0; y < grey.rows; ++y) {
        const unsigned char* row = topRow + static_cast<ptrdiff_t>(grey.pitch) * y;
        unsigned char* out = &texels.data[static_cast<size_t>(y) * texels.texWidth * 2];
        for (unsigned int x = 0; x < grey.width; ++x) {
            unsigned int level = row[x] < levels ? row[x] : levels - 1;
            unsigned char value = static_cast<unsigned char>(level * 255 / (levels - 1));
            out[2 * x] = value;
            out[2 * x + 1] = value;
        }
    }
    return texels;
}
}

GlyphTexels expandBitmap(FT_Library library, const FT_Bitmap& bitmap)
{
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        return expandGrey(bitmap);
    }
    // A 1-bit strike packs eight pixels in a byte; read byte-wise it would run
    // past the end of its rows. FreeType unpacks it to one byte per pixel.
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    GlyphTexels texels;
    if (FT_Bitmap_Convert(library, &bitmap, &grey, 1) == 0) {
        texels = expandGrey(grey);
    }
    FT_Bitmap_Done(library, &grey);
    return texels;
}
