// A drawable the camera may fill (fullscreen, a page): the field's viewport
// is the centred 4:3 rectangle, the bars round it take the dark colour, and
// the frame's own clears stay inside the field. Back at 800 x 600 the whole
// window is the field again.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "gfx/Camera.h"
#include "support/GlWindow.h"
#include "support/Pixels.h"

namespace {
const Rgb bar = {63, 38, 22};

void expectViewport(int x, int y, int width, int height)
{
    int viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(x, viewport[0]);
    EXPECT_EQ(y, viewport[1]);
    EXPECT_EQ(width, viewport[2]);
    EXPECT_EQ(height, viewport[3]);
}
}

TEST(CameraLetterbox, AWideDrawableGetsBarsAndClearsStayInTheField)
{
    openGameWindow();
    Camera& camera = Camera::instance();
    resizeWindowTo(1000, 600);
    ASSERT_EQ(1000, glutGet(GLUT_WINDOW_WIDTH));

    camera.fitAnySize = true;
    camera.reshape(1000, 600);
    EXPECT_EQ(1000, camera.windowWidth);
    expectViewport(100, 0, 800, 600);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

    // A frame: the bars first, then the frame's clear to white.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // blue everywhere, the state before any frame
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1, 1, 1, 1);
    camera.drawBars();
    glClear(GL_COLOR_BUFFER_BIT);

    float clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_FLOAT_EQ(1, clearColour[0]) << "the game's clear colour is left as it was";
    struct Spot {
        int x, y;
        Rgb colour;
    };
    const Spot spots[] = {
        {0, 0, bar},       {99, 300, bar},  {100, 300, white}, {500, 0, white},
        {899, 599, white}, {900, 300, bar}, {999, 599, bar},
    };
    for (const Spot& spot : spots) {
        Rgb seen = backPixel(spot.x, spot.y);
        EXPECT_TRUE(near(seen, spot.colour, 2))
            << spot.x << ", " << spot.y << ": " << seen.r << " " << seen.g << " " << seen.b;
    }

    // Mapping through the rectangle: its corners are the field's, the bars clamp.
    float x = 0;
    float y = 0;
    camera.windowToWorld(100, 0, x, y);
    EXPECT_NEAR(-50, x, 1e-4);
    EXPECT_NEAR(75, y, 1e-4);
    camera.windowToWorld(900, 600, x, y);
    EXPECT_NEAR(50, x, 1e-4);
    EXPECT_NEAR(0, y, 1e-4);

    // Back to the held size: no bars, no scissor, a clear reaches every pixel.
    camera.fitAnySize = false;
    resizeWindowTo(800, 600);
    camera.reshape(800, 600);
    expectViewport(0, 0, 800, 600);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    glClearColor(0, 1, 0, 1);
    camera.drawBars();
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(near(backPixel(0, 0), green, 2));
    EXPECT_TRUE(near(backPixel(799, 599), green, 2));
    glClearColor(1, 1, 1, 1);
}

TEST(CameraLetterbox, HeldAtAScaledSizeOtherSizesAreAskedBack)
{
    openGameWindow();
    Camera& camera = Camera::instance();
    camera.holdSize(1000, 750);
    camera.fitAnySize = false;
    camera.reshape(800, 600);
    waitForWindowSize(1000, 750);
    EXPECT_EQ(1000, glutGet(GLUT_WINDOW_WIDTH));
    EXPECT_EQ(750, glutGet(GLUT_WINDOW_HEIGHT));
    camera.reshape(1000, 750);
    expectViewport(0, 0, 1000, 750);
    float x = 0;
    float y = 0;
    camera.windowToWorld(500, 375, x, y);
    EXPECT_NEAR(0, x, 1e-4);
    EXPECT_NEAR(37.5, y, 1e-4);
    camera.windowToWorld(1000, 0, x, y);
    EXPECT_NEAR(50, x, 1e-4);
    EXPECT_NEAR(75, y, 1e-4);

    camera.holdSize(800, 600);
    resizeWindowTo(800, 600);
    camera.reshape(800, 600);
}
