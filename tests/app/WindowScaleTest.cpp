// The window's scale: what --scale accepts, the Xft.dpi read from a display's
// resource string, and the scale a desktop's dpi asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "app/WindowScale.h"

TEST(WindowScale, ScaleOptionTakesOneToFourOrAuto)
{
    struct Case {
        const char* text;
        bool valid;
        bool automatic;
        int factor;
    };
    const Case cases[] = {
        {"1", true, false, 1},   {"2", true, false, 2},     {"4", true, false, 4},
        {"auto", true, true, 1}, {"0", false, false, 0},    {"5", false, false, 0},
        {"12", false, false, 0}, {"-1", false, false, 0},   {"", false, false, 0},
        {"2x", false, false, 0}, {"Auto", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScaleChoice choice;
        ASSERT_EQ(c.valid, parseScale(c.text, choice));
        if (c.valid) {
            EXPECT_EQ(c.automatic, choice.automatic);
            EXPECT_EQ(c.factor, choice.factor);
        }
    }
}

TEST(WindowScale, DpiIsReadFromTheXftDpiLineOnly)
{
    struct Case {
        const char* resources;
        double dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
        {"Xft.dpi:\t120", 120},                   // no newline at the end
        {"Xft.antialias:\t1\n", 0},               // not set
        {"*Xft.dpi:\t192\nXXft.dpi:\t192\n", 0},  // other resources' names
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"Xft.dpi:\tnan\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_DOUBLE_EQ(c.dpi, dpiFromResources(c.resources));
    }
    EXPECT_DOUBLE_EQ(0, dpiFromResources(nullptr));  // a display with no resources at all
}

TEST(WindowScale, DenseDesktopsAskForTheNearestWholeScale)
{
    struct Case {
        double dpi;
        int scale;
    };
    const Case cases[] = {
        {0, 1},   {96, 1},  {120, 1}, {143.9, 1}, {144, 2}, {192, 2},
        {239, 2}, {240, 3}, {288, 3}, {384, 4},   {480, 4}, {10000, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scale, scaleForDpi(c.dpi)) << c.dpi;
    }
    EXPECT_EQ(1, scaleForDpi(std::nan("")));
}
