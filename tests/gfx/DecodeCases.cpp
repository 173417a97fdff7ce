/*
 * Builds the table of PNG decoding cases. Each case pairs a recipe for an image (size, colour
 * type, bit depth, samples, and an optional palette, transparency and interlacing) with the
 * channel count and the 8-bit bytes that decoding should give, row by row. All five PNG colour
 * types appear, and transparency in any form becomes a fourth channel.
 */
#include "DecodeCases.h"

namespace {
// Sets the fields every case needs; palette, transparency and interlacing keep their defaults
// unless a case sets them.
PngRecipe recipe(int width, int height, int colorType, int bitDepth, std::vector<int> samples)
{
    PngRecipe made;
    made.width = width;
    made.height = height;
    made.colorType = colorType;
    made.bitDepth = bitDepth;
    made.samples = std::move(samples);
    return made;
}
}

std::vector<DecodeCase> decodeCases()
{
    std::vector<DecodeCase> cases;
    // Grey repeats into three equal channels.
    cases.push_back({"grey",
                     recipe(2, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 85, 170, 255}),
                     3,
                     {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}});
    // 1-bit grey is scaled to the full range, so 1 becomes 255.
    cases.push_back({"grey1Bit",
                     recipe(3, 1, PNG_COLOR_TYPE_GRAY, 1, {1, 0, 1}),
                     3,
                     {255, 255, 255, 0, 0, 0, 255, 255, 255}});
    cases.push_back({"greyAlpha",
                     recipe(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 0, 200, 255}),
                     4,
                     {100, 100, 100, 0, 200, 200, 200, 255}});

    // With a grey key, pixels equal to 100 get alpha 0 and the rest get 255, so the output gains a
    // fourth channel.
    PngRecipe greyKey = recipe(2, 1, PNG_COLOR_TYPE_GRAY, 8, {100, 30});
    greyKey.hasTransparentColour = true;
    greyKey.transparentColour.gray = 100;
    cases.push_back({"greyWithTransparentColour", greyKey, 4, {100, 100, 100, 0, 30, 30, 30, 255}});

    // Rows of 6 bytes: read with GL's default 4-byte row alignment, the second row would slip.
    cases.push_back({"rgb",
                     recipe(2, 2, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                     3,
                     {255, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});

    PngRecipe rgbKey = recipe(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60});
    rgbKey.hasTransparentColour = true;
    rgbKey.transparentColour.red = 40;
    rgbKey.transparentColour.green = 50;
    rgbKey.transparentColour.blue = 60;
    cases.push_back({"rgbWithTransparentColour", rgbKey, 4, {10, 20, 30, 255, 40, 50, 60, 0}});

    cases.push_back({"rgba",
                     recipe(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4, 250, 251, 252, 253}),
                     4,
                     {1, 2, 3, 4, 250, 251, 252, 253}});

    // Indices 2, 0, 1 pick the third, first and second entries.
    PngRecipe palette = recipe(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1});
    palette.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    cases.push_back({"palette", palette, 3, {70, 80, 90, 10, 20, 30, 40, 50, 60}});

    // Entries past the end of tRNS are opaque.
    PngRecipe paletteAlpha = palette;
    paletteAlpha.paletteAlpha = {0, 128};
    cases.push_back(
        {"paletteWithTrns", paletteAlpha, 4, {70, 80, 90, 255, 10, 20, 30, 0, 40, 50, 60, 128}});

    // Each entry's value equals its index. The output therefore shows four 2-bit indices unpacked
    // from one byte, in order.
    PngRecipe palette2Bit = recipe(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {3, 2, 1, 0});
    palette2Bit.palette = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    cases.push_back({"palette2Bit", palette2Bit, 3, {3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0}});

    // 257 * v is v in 8 bits exactly; 0x8000 lies halfway between 127 and 128.
    cases.push_back(
        {"rgb16",
         recipe(2, 1, PNG_COLOR_TYPE_RGB, 16, {65535, 257 * 7, 0, 257 * 200, 0x8000, 65535}),
         3,
         {255, 7, 0, 200, 128, 255}});
    cases.push_back(
        {"rgba16",
         recipe(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {257 * 9, 257 * 8, 257 * 7, 257 * 6}),
         4,
         {9, 8, 7, 6}});
    cases.push_back({"greyAlpha16",
                     recipe(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {257 * 50, 0}),
                     4,
                     {50, 50, 50, 0}});

    // Fifteen distinct pixels written interlaced must come back in plain row order, the same as
    // the samples.
    PngRecipe interlaced = recipe(5, 3, PNG_COLOR_TYPE_RGB, 8, {});
    for (int i = 0; i < 15; ++i) {
        interlaced.samples.insert(interlaced.samples.end(), {i * 10, 255 - i * 10, i});
    }
    interlaced.interlaced = true;
    cases.push_back({"interlaced", interlaced, 3, interlaced.samples});
    return cases;
}
