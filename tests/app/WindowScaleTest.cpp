// The window's scale: what --scale accepts, the Xft.dpi read from a display's
// resource string, the scale a desktop's dpi asks for, and the scale and
// place that fit the screen's work area.
#include <gtest/gtest.h>

#include <cmath>

#include "app/WindowScale.h"

// Only the exact digits 1 to 4 or the lowercase word "auto" are accepted, so "Auto", "2x", "12"
// and "" are all rejected; "auto" is expected to leave factor 1 as well as setting automatic.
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
        // ASSERT stops the whole test at the first wrong verdict; the choice's fields are checked
        // only for accepted text, since nothing is expected of them after a rejection.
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
    // Only a line that starts exactly with "Xft.dpi:" counts. A name with anything before it, a
    // value that is not a number, a negative value or nan all read as 0, which means no dpi is
    // set.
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
    // The boundaries sit at 1.5, 2.5 and 3.5 times 96 dpi: 144 rounds up to 2 while 143.9 stays 1,
    // and 240 gives 3. Anything from 384 up is capped at 4, and 0 or nan gives 1.
    const Case cases[] = {
        {0, 1},   {96, 1},  {120, 1}, {143.9, 1}, {144, 2}, {192, 2},
        {239, 2}, {240, 3}, {288, 3}, {384, 4},   {480, 4}, {10000, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scale, scaleForDpi(c.dpi)) << c.dpi;
    }
    EXPECT_EQ(1, scaleForDpi(std::nan("")));
}

TEST(WindowScale, TheWindowFitsTheWorkAreaWhereItIsPlaced)
{
    struct Case {
        const char* what;
        int wanted;
        ScreenRect area;
        int scale;
        int x;
        int y;
    };
    // Scale s needs 800s x 600s pixels. The window aims for (100, 100), kept at or past the area's
    // origin and pulled back so it fits. With a 1650 x 1250 area at scale 2, x = min(100, 1650 -
    // 1600) = 50. With a 640 x 480 area the origin wins, giving (0, 0).
    const Case cases[] = {
        {"1920x1080 has no room for 1600x1200", 2, {0, 0, 1920, 1080}, 1, 100, 100},
        {"1920x1440 has", 2, {0, 0, 1920, 1440}, 2, 100, 100},
        {"a 4K screen takes 3 of 4", 4, {0, 0, 3840, 2160}, 3, 100, 100},
        {"an exact fit, in the corner", 2, {0, 0, 1600, 1200}, 2, 0, 0},
        {"a pixel short of it", 2, {0, 0, 1599, 1200}, 1, 100, 100},
        {"room, but not at (100, 100)", 2, {0, 0, 1650, 1250}, 2, 50, 50},
        {"below 800x600: scale 1 in the corner", 3, {0, 0, 640, 480}, 1, 0, 0},
        {"a top panel leaves enough", 2, {0, 30, 1920, 1410}, 2, 100, 100},
        {"a tall top panel does not", 2, {0, 300, 1920, 1140}, 1, 100, 300},
        {"a left panel wider than 100", 1, {150, 0, 1770, 1080}, 1, 150, 100},
        {"a panel at the right and bottom", 1, {0, 0, 850, 650}, 1, 50, 50},
        {"no scale asked is scale 1", 0, {0, 0, 1920, 1080}, 1, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlan plan = planWindow(c.wanted, c.area);
        EXPECT_EQ(c.scale, plan.scale);
        EXPECT_EQ(c.x, plan.x);
        EXPECT_EQ(c.y, plan.y);
    }
}
