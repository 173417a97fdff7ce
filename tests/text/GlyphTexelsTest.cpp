// The pure half of the glyph build: the expansion of a FreeType bitmap into
// luminance-alpha texels and the check that the game's letters have ink,
// without a GL context.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "BitmapFixtures.h"
#include "play/TimingSetting.h"
#include "text/GlyphInk.h"
#include "text/GlyphTexels.h"

namespace {

class FreeTypeLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
    }
    void TearDown() override
    {
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
};

// Every texel of the expanded image: coverage twice inside the bitmap corner,
// 0 outside it.
void expectCornerHolds(const GlyphTexels& texels, unsigned int width, unsigned int rows)
{
    ASSERT_EQ(texels.data.size(), static_cast<size_t>(texels.texWidth) * texels.texHeight * 2);
    for (unsigned int y = 0; y < texels.texHeight; ++y) {
        for (unsigned int x = 0; x < texels.texWidth; ++x) {
            size_t at = (static_cast<size_t>(y) * texels.texWidth + x) * 2;
            unsigned char expected = x < width && y < rows ? fixtureCoverage(x, y) : 0;
            ASSERT_EQ(texels.data[at], expected) << "luminance at " << x << "," << y;
            ASSERT_EQ(texels.data[at + 1], expected) << "alpha at " << x << "," << y;
        }
    }
}

struct GreyCase {
    const char* name;
    unsigned int width;
    unsigned int rows;
    int pitch;
    unsigned int texWidth;
    unsigned int texHeight;
};

TEST_F(FreeTypeLibrary, GreyBitmapsFillThePowerOfTwoCornerRowByRow)
{
    const GreyCase cases[] = {
        {"3 x 5", 3, 5, 3, 4, 8},
        {"64 wide", 64, 2, 64, 64, 2},
        {"65 wide", 65, 2, 65, 128, 2},
        {"one column", 1, 7, 1, 1, 8},
        {"rows stored bottom-up", 3, 5, -3, 4, 8},
        {"padded rows", 5, 3, 8, 8, 4},
        {"padded bottom-up rows", 5, 3, -8, 8, 4},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> storage;
        FT_Bitmap bitmap = greyFixture(c.width, c.rows, c.pitch, storage);
        GlyphTexels texels = expandBitmap(library, bitmap);
        EXPECT_EQ(texels.width, c.width);
        EXPECT_EQ(texels.rows, c.rows);
        EXPECT_EQ(texels.texWidth, c.texWidth);
        EXPECT_EQ(texels.texHeight, c.texHeight);
        expectCornerHolds(texels, c.width, c.rows);
    }
}

TEST_F(FreeTypeLibrary, UnreadableBitmapsGiveTheEmptyGlyph)
{
    std::vector<unsigned char> storage;
    FT_Bitmap empty = greyFixture(0, 0, 0, storage);
    FT_Bitmap noBuffer = greyFixture(4, 4, 4, storage);
    noBuffer.buffer = nullptr;
    // A stride shorter than a row would run past the last row's end.
    FT_Bitmap shortStride = greyFixture(4, 4, 4, storage);
    shortStride.width = 6;

    for (const FT_Bitmap* bitmap : {&empty, &noBuffer, &shortStride}) {
        GlyphTexels texels = expandBitmap(library, *bitmap);
        EXPECT_EQ(texels.width, 0u);
        EXPECT_EQ(texels.rows, 0u);
        EXPECT_EQ(texels.texWidth, 1u);
        EXPECT_EQ(texels.texHeight, 1u);
        EXPECT_EQ(texels.data, std::vector<unsigned char>(2, 0));
    }
}

TEST_F(FreeTypeLibrary, OneBitStrikesAreUnpackedToFullCoverage)
{
    // 10 x 3 pixels, 2 bytes a row, most significant bit leftmost:
    // row 0 ##........, row 1 .#.#.#.#.#, row 2 #........#
    unsigned char packed[] = {0xC0, 0x00, 0x55, 0x40, 0x80, 0x40};
    FT_Bitmap mono{};
    mono.width = 10;
    mono.rows = 3;
    mono.pitch = 2;
    mono.buffer = packed;
    mono.num_grays = 2;
    mono.pixel_mode = FT_PIXEL_MODE_MONO;
    const char* picture[] = {"##........", ".#.#.#.#.#", "#........#"};

    GlyphTexels texels = expandBitmap(library, mono);

    ASSERT_EQ(texels.width, 10u);
    ASSERT_EQ(texels.rows, 3u);
    ASSERT_EQ(texels.texWidth, 16u);
    ASSERT_EQ(texels.texHeight, 4u);
    for (unsigned int y = 0; y < 4; ++y) {
        for (unsigned int x = 0; x < 16; ++x) {
            bool inked = y < 3 && x < 10 && picture[y][x] == '#';
            size_t at = (y * 16 + x) * 2;
            EXPECT_EQ(texels.data[at], inked ? 255 : 0) << x << "," << y;
            EXPECT_EQ(texels.data[at + 1], inked ? 255 : 0) << x << "," << y;
        }
    }
}

TEST_F(FreeTypeLibrary, FewerGreyLevelsAreStretchedToFullRange)
{
    // A 4-bit grey strike after unpacking: levels 0..15.
    unsigned char levels[] = {0, 5, 15, 10};
    FT_Bitmap grey{};
    grey.width = 4;
    grey.rows = 1;
    grey.pitch = 4;
    grey.buffer = levels;
    grey.num_grays = 16;
    grey.pixel_mode = FT_PIXEL_MODE_GRAY;

    GlyphTexels texels = expandBitmap(library, grey);

    ASSERT_EQ(texels.texWidth, 4u);
    EXPECT_EQ(texels.data, (std::vector<unsigned char>{0, 0, 85, 85, 255, 255, 170, 170}));
}

TEST(GlyphInk, OneTexelOfCoverageIsInk)
{
    GlyphTexels texels;
    EXPECT_FALSE(hasInk(texels));
    texels.data.assign(4 * 4 * 2, 0);
    EXPECT_FALSE(hasInk(texels));
    texels.data[2 * 13 + 1] = 1;
    EXPECT_TRUE(hasInk(texels));
}

// Every character of "level 12", "game over", "3 roped", "paused" and its
// hints, the best line, the timing names and the keys line needs ink, the
// space none; characters the game never prints do not matter.
TEST(GlyphInk, EveryLetterAndDigitTheGamePrintsMustHaveInk)
{
    bool inked[128] = {};
    for (const char* c = printedCharacters; *c != '\0'; ++c) {
        inked[static_cast<unsigned char>(*c)] = *c != ' ';
    }
    EXPECT_TRUE(inksPrintedCharacters(inked));
    for (const char* text :
         {"level 0123456789", "game over", "roped", "paused", "new best!,",
          "standard relaxed gentle unhurried timing", "P or click to go on", "tap to go on",
          "P pause, M music, T timing, F11 fullscreen, Escape quits"}) {
        for (const char* c = text; *c != '\0'; ++c) {
            if (*c == ' ') {
                continue;
            }
            unsigned char code = static_cast<unsigned char>(*c);
            inked[code] = false;
            EXPECT_FALSE(inksPrintedCharacters(inked)) << "without " << *c;
            inked[code] = true;
        }
    }
    inked['z'] = false;
    inked['A'] = false;
    EXPECT_TRUE(inksPrintedCharacters(inked));
}

// The title and the best-score line letter the timing setting's name: a new
// setting whose name has a letter the check does not know would be printed
// unchecked.
TEST(GlyphInk, EveryTimingNameIsAmongThePrintedCharacters)
{
    for (int t = 0; t < timingSettingCount; ++t) {
        for (const char* c = timingSettings[t].name; *c != '\0'; ++c) {
            EXPECT_NE(nullptr, strchr(printedCharacters, *c))
                << "'" << *c << "' of " << timingSettings[t].name;
        }
    }
}

}
