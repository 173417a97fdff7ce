// Fitting pictures to power-of-two textures and making mipmap levels, on
// plain pixel data.
#include <gtest/gtest.h>

#include "gfx/PictureScaling.h"
#include "gfx/PowerOfTwo.h"

namespace {
// Each value becomes one pixel with that value in all three channels, so reds reads it back.
Picture greyRow(std::vector<int> values, int width, int height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 3;
    for (int v : values) {
        picture.pixels.insert(picture.pixels.end(), 3, static_cast<unsigned char>(v));
    }
    return picture;
}

std::vector<int> reds(const Picture& picture)
{
    std::vector<int> values;
    // Steps by the channel count, taking each pixel's first byte.
    for (std::size_t i = 0; i < picture.pixels.size(); i += picture.channels) {
        values.push_back(picture.pixels[i]);
    }
    return values;
}
}

TEST(NextPowerOfTwo, IsTheSmallestPowerOfTwoThatHoldsTheSize)
{
    struct Case {
        unsigned int size;
        unsigned int side;
    };
    // A size of 0 gives 1, and sizes past 0x80000000, whose next power of two would not fit in 32
    // bits, stay at 0x80000000.
    const Case cases[] = {
        {0, 1},
        {1, 1},
        {2, 2},
        {3, 4},
        {5, 8},
        {63, 64},
        {64, 64},
        {65, 128},
        {129, 256},
        {0x80000000u, 0x80000000u},
        {0x80000001u, 0x80000000u},
        {0xffffffffu, 0x80000000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextPowerOfTwo(c.size), c.side) << "size " << c.size;
    }
}

TEST(TextureSide, NextPowerOfTwoWithinTheLimit)
{
    struct Case {
        int side;
        int maxTextureSize;
        int expected;
    };
    // The result is the largest power of two within the limit when rounding up would pass it (3000
    // within 3000 gives 2048), and never below 1, even for side 0 or a limit of 0 or 1.
    const Case cases[] = {
        {1, 2048, 1},       {2, 2048, 2},       {3, 2048, 4},       {5, 2048, 8},
        {600, 2048, 1024},  {800, 2048, 1024},  {1024, 2048, 1024}, {1025, 2048, 2048},
        {3000, 2048, 2048}, {3000, 3000, 2048}, {64, 64, 64},       {65, 64, 64},
        {0, 2048, 1},       {5, 1, 1},          {5, 0, 1},          {1 << 30, 0x7fffffff, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textureSide(c.side, c.maxTextureSize), c.expected)
            << c.side << " within " << c.maxTextureSize;
    }
}

TEST(ResizePicture, KeepsASideThatDoesNotChange)
{
    Picture picture = greyRow({10, 20, 30, 40, 50, 60}, 3, 2);
    Picture same = resizePicture(picture, 3, 2);
    EXPECT_EQ(same.pixels, picture.pixels);
    // The expected rows fit centre-aligned sampling clamped at the edges: output row 1 reads
    // source row 0.25, so column 0 gives 10 + 0.25 × 30 = 17.5, rounded to 18, and row 2 reads
    // 0.75, giving 33.
    Picture taller = resizePicture(picture, 3, 4);
    EXPECT_EQ(taller.width, 3);
    EXPECT_EQ(taller.height, 4);
    // Rows grow; each column keeps its own values at the top and bottom.
    EXPECT_EQ(reds(taller), (std::vector<int>{10, 20, 30, 18, 28, 38, 33, 43, 53, 40, 50, 60}));
}

TEST(ResizePicture, GrowsByInterpolatingAndKeepsTheEdges)
{
    // Same sampling across: output column 1 sits at source 0.25, giving 0.25 × 200 = 50, and
    // column 2 at 0.75 gives 150.
    Picture wider = resizePicture(greyRow({0, 200}, 2, 1), 4, 1);
    EXPECT_EQ(reds(wider), (std::vector<int>{0, 50, 150, 200}));
    // 5 -> 8: the first and last columns stay the picture's own.
    Picture five = resizePicture(greyRow({0, 40, 80, 120, 160}, 5, 1), 8, 1);
    std::vector<int> values = reds(five);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 160);
    // Strictly rising values show the stretch neither repeats nor reverses a step.
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_GT(values[i], values[i - 1]);
    }
}

TEST(ResizePicture, ShrinksByAveragingAreas)
{
    // Each output covers two inputs: (0 + 100) / 2 = 50 and (200 + 250) / 2 = 225. For 3 -> 2 each
    // covers 1.5 inputs: (0 + 0.5 × 90) / 1.5 = 30 and (0.5 × 90 + 180) / 1.5 = 150.
    EXPECT_EQ(reds(resizePicture(greyRow({0, 100, 200, 250}, 4, 1), 2, 1)),
              (std::vector<int>{50, 225}));
    // 3 -> 2: the middle pixel is split between both.
    EXPECT_EQ(reds(resizePicture(greyRow({0, 90, 180}, 3, 1), 2, 1)), (std::vector<int>{30, 150}));
}

TEST(HalvePicture, AveragesBlocksThenPairs)
{
    struct Case {
        const char* name;
        Picture picture;
        int width;
        int height;
        std::vector<int> expected;
    };
    // fourBlocks averages 2 x 2 blocks: (0 + 4 + 0 + 4) / 4 = 2 and (8 + 12 + 8 + 12) / 4 = 10. A
    // side of 1 stays 1 while the other halves by pairs: (101 + 200) / 2 = 150.5 rounds to 151.
    const Case cases[] = {
        {"block", greyRow({0, 10, 20, 31}, 2, 2), 1, 1, {15}},  // 61 / 4 rounds to 15
        {"blockRoundsHalfUp", greyRow({0, 0, 1, 1}, 2, 2), 1, 1, {1}},
        {"fourBlocks", greyRow({0, 4, 8, 12, 0, 4, 8, 12}, 4, 2), 2, 1, {2, 10}},
        {"rowPairs", greyRow({0, 10, 101, 200}, 4, 1), 2, 1, {5, 151}},
        {"columnPairs", greyRow({0, 10, 101, 200}, 1, 4), 1, 2, {5, 151}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture half = halvePicture(c.picture);
        EXPECT_EQ(half.width, c.width);
        EXPECT_EQ(half.height, c.height);
        EXPECT_EQ(reds(half), c.expected);
    }
}

TEST(HalvePicture, AveragesEachChannelOnItsOwn)
{
    Picture picture;
    picture.width = 2;
    picture.height = 1;
    picture.channels = 4;
    // (255 + 0) / 2 = 127.5 rounds up to 128 and (10 + 20) / 2 = 15, so no channel mixes into
    // another.
    picture.pixels = {255, 0, 10, 0, 0, 255, 20, 255};
    Picture half = halvePicture(picture);
    EXPECT_EQ(std::vector<int>(half.pixels.begin(), half.pixels.end()),
              (std::vector<int>{128, 128, 15, 128}));
}
