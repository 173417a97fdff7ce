// The field's 4:3 rectangle inside drawables of every shape, and the pointer
// mapped through it: the whole window at 800 x 600 (the mapping the game has
// always had), letterboxed and clamped elsewhere.
#include <gtest/gtest.h>

#include "gfx/ViewRect.h"

namespace {
const double halfHeight = 37.5;
const double shiftX = 0.0;
const double shiftY = -37.5;

void expectRect(const ViewRect& rect, int x, int y, int width, int height)
{
    EXPECT_EQ(x, rect.x);
    EXPECT_EQ(y, rect.y);
    EXPECT_EQ(width, rect.width);
    EXPECT_EQ(height, rect.height);
}
}

TEST(ViewRect, IsTheLargestCentred4By3RectangleThatFits)
{
    struct Case {
        int drawableWidth, drawableHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600},        // the window as it always was: no bars
        {1600, 1200, 0, 0, 1600, 1200},    // a scaled window
        {1920, 1080, 240, 0, 1440, 1080},  // a wide screen: bars left and right
        {1080, 1920, 0, 555, 1080, 810},   // a portrait one: bars above and below
        {3840, 2160, 480, 0, 2880, 2160},  // 4K
        {801, 600, 0, 0, 800, 600},        // one pixel too wide: the odd one on the right
        {800, 599, 1, 0, 798, 599},        // one too short: 599 * 4 / 3 rounds down
        {2532, 1170, 486, 0, 1560, 1170},  // a phone in landscape, device pixels
        {1, 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawableWidth << " x " << c.drawableHeight);
        ViewRect rect = fitViewRect(c.drawableWidth, c.drawableHeight);
        expectRect(rect, c.x, c.y, c.width, c.height);
        EXPECT_LE(rect.x + rect.width, c.drawableWidth);
        EXPECT_LE(rect.y + rect.height, c.drawableHeight);
    }
    EXPECT_TRUE(fitViewRect(800, 600).covers(800, 600));
    EXPECT_FALSE(fitViewRect(1920, 1080).covers(1920, 1080));
}

TEST(ViewRect, AMinimisedWindowHasNoFieldAndThePointerStaysInIt)
{
    ViewRect rect = fitViewRect(0, 0);
    expectRect(rect, 0, 0, 0, 0);
    float x = 1;
    float y = 1;
    rect.toWorld(0, 0, halfHeight, shiftX, shiftY, x, y);
    EXPECT_FLOAT_EQ(0, x);
    EXPECT_FLOAT_EQ(37.5f, y);
}

TEST(ViewRect, PointerMapsThroughTheRectangleAndBarsClampToTheFieldsEdge)
{
    struct Case {
        int drawableWidth, drawableHeight;
        double px, py;
        float worldX, worldY;
    };
    const Case cases[] = {
        // 800 x 600: exactly world ((px - 400) / 8, (600 - py) / 8), clamped at the window.
        {800, 600, 400, 300, 0, 37.5f},
        {800, 600, 0, 0, -50, 75},
        {800, 600, 800, 600, 50, 0},
        {800, 600, 401, 299, 0.125f, 37.625f},
        {800, 600, -20, 700, -50, 0},
        // A 2x window: two pixels a unit more.
        {1600, 1200, 800, 600, 0, 37.5f},
        {1600, 1200, 2, 1198, -49.875f, 0.125f},
        // Fullscreen on 1920 x 1080: the field is x 240..1680.
        {1920, 1080, 960, 540, 0, 37.5f},
        {1920, 1080, 240, 0, -50, 75},
        {1920, 1080, 1680, 1080, 50, 0},
        {1920, 1080, 960 + 144, 540, 10, 37.5f},
        {1920, 1080, 100, 540, -50, 37.5f},    // in the left bar
        {1920, 1080, 1900, 10, 50, 74.3056f},  // in the right bar
        // Portrait: the field is y 555..1365.
        {1080, 1920, 540, 100, 0, 75},  // in the top bar
        {1080, 1920, 0, 1920, -50, 0},  // in the bottom bar
        {1080, 1920, 540, 960, 0, 37.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawableWidth << " x " << c.drawableHeight << " at "
                                        << c.px << ", " << c.py);
        ViewRect rect = fitViewRect(c.drawableWidth, c.drawableHeight);
        double px = c.px;
        double py = c.py;
        rect.clamp(px, py);
        float x = 0;
        float y = 0;
        rect.toWorld(px, py, halfHeight, shiftX, shiftY, x, y);
        EXPECT_NEAR(c.worldX, x, 1e-3);
        EXPECT_NEAR(c.worldY, y, 1e-3);
    }
}
