// Game's tick: the clock readings it keeps, and the clear that comes with a
// stall (play does not clear between frames). The step's arithmetic has its
// own table without GL.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "app/Game.h"
#include "support/GlWindow.h"
#include "support/Pixels.h"

namespace {

// Fills the back buffer with red at depth 0.5, so a clear shows as white.
void paintRed()
{
    glClearColor(1, 0, 0, 1);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    glClearDepth(1.0);
}

float depthAt(int x, int y)
{
    float depth = 0;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// Ticks from lastMs to nowMs, both 120 ms apart or more, over a red frame;
// true when the tick cleared colour and depth.
bool tickClears(int32_t lastMs, int32_t nowMs)
{
    paintRed();
    Game& game = Game::instance();
    game.lastTimeMs = lastMs;
    game.tickAt(nowMs);
    EXPECT_DOUBLE_EQ(0.12, game.getFrameTime());
    EXPECT_EQ(nowMs, game.currentTimeMs);
    EXPECT_EQ(nowMs, game.lastTimeMs);
    bool colourCleared = near(backPixel(400, 300), white, 0);
    bool depthCleared = depthAt(400, 300) == 1.0f;
    EXPECT_EQ(colourCleared, depthCleared);
    EXPECT_TRUE(colourCleared || near(backPixel(400, 300), red, 0));
    return colourCleared && depthCleared;
}

}  // namespace

TEST(Clock, FrameTimeStartsAtZero)
{
    openGameWindow();
    EXPECT_EQ(0.0, Game::instance().getFrameTime());
    EXPECT_FALSE(Game::instance().running);
}

TEST(Clock, OnlyAStallClearsTheFrame)
{
    openGameWindow();
    EXPECT_FALSE(tickClears(5000, 5120)) << "120 ms is a step";
    EXPECT_TRUE(tickClears(5000, 5121)) << "121 ms is a stall";
}
