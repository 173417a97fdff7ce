// Start-up and whole frames through Game::display: the GL state start-up
// leaves, which screens move the world, and a matrix stack that every path
// through a frame leaves as it found it.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "app/Game.h"
#include "app/GameState.h"
#include "gfx/Backdrop.h"
#include "play/Bull.h"
#include "play/Stump.h"
#include "support/GameFrames.h"

namespace {

GLint modelviewDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

struct WorldSnapshot {
    float bullX, bullY, dashTimer;
    float flickerTimer;
    int flickerList;
    int stumpFrame;
    float stumpTimer;
};

WorldSnapshot snapshot()
{
    const Backdrop& backdrop = Backdrop::instance();
    return {currentBull->x,          currentBull->y,       currentBull->dashTimer,
            backdrop.flickerTimer,   backdrop.currentList, currentStump->frameIndex,
            currentStump->frameTimer};
}

// The flicker or the stump's animation moved on.
bool animated(const WorldSnapshot& before, const WorldSnapshot& after)
{
    return before.flickerTimer != after.flickerTimer || before.flickerList != after.flickerList
           || before.stumpTimer != after.stumpTimer || before.stumpFrame != after.stumpFrame;
}

class Frame : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        startGame();
        shrinkWindowUnderTheCamera();
        restartTestClock(Game::instance().lastTimeMs);
    }
};

}  // namespace

TEST_F(Frame, StartUpLeavesTheGameReadyOnTheTitleScreen)
{
    EXPECT_TRUE(Game::instance().running);
    EXPECT_EQ(Title, GameState);
    ASSERT_NE(nullptr, currentStump);
    ASSERT_NE(nullptr, currentBull);

    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint value = 0;
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(GL_CCW, value);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(GL_BACK, value);
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(GL_LEQUAL, value);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(GL_FLAT, value);
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    for (float channel : clear) {
        EXPECT_EQ(1.0f, channel);
    }
}

TEST_F(Frame, EveryScreenKeepsTheMatrixStackAndOnlyPlayMovesTheWorld)
{
    struct ScreenCase {
        int screen;
        bool worldMoves;
    };
    // In LevelComplete and GameOver the world is updated and drawn too; the
    // bull may stop there, but the stump's animation and the flicker go on.
    const ScreenCase screens[] = {
        {Title, false}, {Instructions, false}, {Playing, true}, {GameOver, true}};
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.screen);
        GameState = screen.screen;
        const GLint depth = modelviewDepth();
        const WorldSnapshot before = snapshot();
        // Compared frame by frame: over 40 frames of 10 ms the animations
        // can come back round to where they started.
        bool moved = false;
        for (int i = 0; i < 40; ++i) {
            const WorldSnapshot previous = snapshot();
            displayFrames(1, 10);
            moved = moved || animated(previous, snapshot());
        }
        EXPECT_EQ(depth, modelviewDepth());
        EXPECT_EQ(GL_NO_ERROR, glGetError());
        const WorldSnapshot after = snapshot();
        EXPECT_EQ(screen.worldMoves, moved);
        if (!screen.worldMoves) {
            EXPECT_EQ(before.bullX, after.bullX);
            EXPECT_EQ(before.bullY, after.bullY);
            EXPECT_EQ(before.dashTimer, after.dashTimer);
        }
    }
}

TEST_F(Frame, TheTitleScreenNeverOverflowsTheStack)
{
    GameState = Title;
    const GLint depth = modelviewDepth();
    for (int i = 0; i < 200; ++i) {
        Game::instance().display();
    }
    EXPECT_EQ(depth, modelviewDepth());
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}
