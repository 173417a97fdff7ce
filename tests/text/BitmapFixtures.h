// Small hand-made FreeType bitmaps for the glyph tests: grey coverage with a
// recognisable value in every pixel, stored top-down, bottom-up or padded.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

// Coverage of pixel (x, y) in the fixtures: never 0, different for
// neighbouring pixels, so a shifted or misread row shows.
inline unsigned char fixtureCoverage(unsigned int x, unsigned int y)
{
    return static_cast<unsigned char>(1 + (x * 37 + y * 101) % 254);
}

// An 8-bit grey bitmap of width x rows; pitch is the stride in bytes (negative
// for rows stored bottom-up, larger than width for padded rows, whose padding
// holds 0xEE so that reading it shows). It points into storage.
inline FT_Bitmap greyFixture(unsigned int width, unsigned int rows, int pitch,
                             std::vector<unsigned char>& storage)
{
    unsigned int stride = static_cast<unsigned int>(pitch < 0 ? -pitch : pitch);
    storage.assign(static_cast<size_t>(stride) * rows + 1, 0xEE);
    for (unsigned int y = 0; y < rows; ++y) {
        unsigned int memoryRow = pitch < 0 ? rows - 1 - y : y;
        for (unsigned int x = 0; x < width; ++x) {
            storage[static_cast<size_t>(memoryRow) * stride + x] = fixtureCoverage(x, y);
        }
    }
    FT_Bitmap bitmap{};
    bitmap.width = width;
    bitmap.rows = rows;
    bitmap.pitch = pitch;
    bitmap.buffer = rows == 0 ? nullptr : storage.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    return bitmap;
}
