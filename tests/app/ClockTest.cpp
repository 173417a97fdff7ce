// The frame clock: exact steps up to 120 ms, the clamp (and the clear that
// comes with it) above, and a wrap of GLUT's millisecond counter.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>

#include "app/Game.h"
#include "support/GlWindow.h"
#include "support/Pixels.h"

namespace {

struct ClockStep {
    const char* name;
    int32_t lastMs;
    int32_t nowMs;
    double expectedFrameTime;
    bool expectClear;
};

const ClockStep clockSteps[] = {
    {"same millisecond", 5000, 5000, 0.0, false},
    {"one millisecond", 5000, 5001, 0.001, false},
    {"120 ms is exact", 5000, 5120, 0.12, false},
    {"121 ms is clamped", 5000, 5121, 0.12, true},
    {"a long stall is clamped", 5000, 65000, 0.12, true},
    {"counter wraps past the top", INT32_MAX - 9, INT32_MIN + 10, 0.02, false},
    {"counter wraps through zero as unsigned", -16, 16, 0.032, false},
};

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

}  // namespace

TEST(Clock, FrameTimeStartsAtZero)
{
    openGameWindow();
    EXPECT_EQ(0.0, Game::instance().getFrameTime());
    EXPECT_FALSE(Game::instance().running);
}

TEST(Clock, StepsClampAndWrap)
{
    openGameWindow();
    Game& game = Game::instance();
    for (const ClockStep& step : clockSteps) {
        SCOPED_TRACE(step.name);
        paintRed();
        game.lastTimeMs = step.lastMs;
        game.tickAt(step.nowMs);
        EXPECT_DOUBLE_EQ(step.expectedFrameTime, game.getFrameTime());
        EXPECT_EQ(step.nowMs, game.currentTimeMs);
        EXPECT_EQ(step.nowMs, game.lastTimeMs);
        Rgb pixel = backPixel(400, 300);
        if (step.expectClear) {
            EXPECT_TRUE(near(pixel, {255, 255, 255}, 0));
            EXPECT_FLOAT_EQ(1.0f, depthAt(400, 300));
        } else {
            EXPECT_TRUE(near(pixel, {255, 0, 0}, 0));
            EXPECT_FLOAT_EQ(0.5f, depthAt(400, 300));
        }
    }
}
