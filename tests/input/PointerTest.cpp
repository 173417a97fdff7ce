// The pointer in world units: clamped into the window, mapped to the field,
// and handed to the play objects only while playing.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameState.h"
#include "input/InputHandlers.h"
#include "input/Mouse.h"
#include "play/Bull.h"
#include "play/GestureCharge.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "support/GlWindow.h"

TEST(Pointer, IsClampedIntoTheWindowAndMappedToTheField)
{
    struct Case {
        double px, py;
        float worldX, worldY;
    };
    const Case cases[] = {
        {400, 300, 0, 37.5f}, {0, 0, -50, 75},         {800, 600, 50, 0},      {-20, 700, -50, 0},
        {900, -5, 50, 75},    {800.5, 300, 50, 37.5f}, {-0.5, 600.25, -50, 0},
    };
    for (const Case& c : cases) {
        // setPointer does both the clamping and the mapping, and leaves the result in worldX and
        // worldY.
        Mouse::instance().setPointer(c.px, c.py);
        EXPECT_NEAR(c.worldX, Mouse::instance().worldX, 1e-4) << c.px << ", " << c.py;
        EXPECT_NEAR(c.worldY, Mouse::instance().worldY, 1e-4) << c.px << ", " << c.py;
    }
}

// Each test gets a new stump at (-20, 20) and a bull at (20, 40), whose detector windows are
// checked, plus an empty rope list. TearDown deletes both objects and returns to the title screen
// so later tests start there.
class Routing : public testing::Test {
protected:
    // A tick 10 ms after the last one.
    static void nextFrame()
    {
        Game& game = Game::instance();
        // Each frame is exactly 10 ms later than the last, so a charged frame costs the detectors
        // 0.01 s, the amount the checks below subtract.
        game.tickAt(game.lastTimeMs + 10);
    }

    void SetUp() override
    {
        openGameWindow();
        nextFrame();
        currentStump = new Stump(-20, 20);
        currentBull = new Bull(20, 40);
        ropes.segments.clear();
    }

    void TearDown() override
    {
        ropes.segments.clear();
        delete currentBull;
        currentBull = nullptr;
        delete currentStump;
        currentStump = nullptr;
        GameState = Title;
    }
};

TEST_F(Routing, OnlyWhilePlaying)
{
    for (int screen : {Title, Instructions, Playing, LevelComplete, GameOver}) {
        SCOPED_TRACE(testing::Message() << "screen " << screen);
        GameState = screen;
        // Nothing owed from the frames before: only the next one is.
        gestureCharge = GestureCharge();
        nextFrame();
        ropes.segments.clear();
        // A new segment anchored at the stump has its free end at (-1, -1) until the pointer moves
        // it, as the non-playing branch shows.
        ropes.addSegment(currentStump);
        const float stumpWindow = currentStump->detector->timeLeft;
        const float bullWindow = currentBull->detector->timeLeft;

        // Both kinds of motion move the pointer on every screen.
        onPassiveMotion(480, 200);
        // (480 - 400) / 8 = 10.
        EXPECT_FLOAT_EQ(10.0f, Mouse::instance().worldX);
        onMouseMotion(560, 120);
        // (560 - 400) / 8 = 20, and worldY is (600 - 120) / 8 = 60.
        EXPECT_FLOAT_EQ(20.0f, Mouse::instance().worldX);
        EXPECT_FLOAT_EQ(60.0f, Mouse::instance().worldY);

        const RopeSegment& segment = ropes.segments.back();
        if (screen == Playing) {
            EXPECT_FLOAT_EQ(20.0f, segment.x2);
            EXPECT_FLOAT_EQ(60.0f, segment.y2);
            // Two events in one frame: the frame's time is charged once.
            EXPECT_NEAR(stumpWindow - 0.01f, currentStump->detector->timeLeft, 1e-6);
            EXPECT_NEAR(bullWindow - 0.01f, currentBull->detector->timeLeft, 1e-6);
            // The first event after the next frame pays for that frame.
            nextFrame();
            onPassiveMotion(480, 200);
            // Two frames have been charged by now, 0.01 s each.
            EXPECT_NEAR(stumpWindow - 0.02f, currentStump->detector->timeLeft, 1e-6);
            EXPECT_NEAR(bullWindow - 0.02f, currentBull->detector->timeLeft, 1e-6);
        } else {
            EXPECT_FLOAT_EQ(-1.0f, segment.x2);
            EXPECT_FLOAT_EQ(-1.0f, segment.y2);
            // These are exact comparisons because nothing at all is charged off the playing
            // screen.
            EXPECT_EQ(stumpWindow, currentStump->detector->timeLeft);
            EXPECT_EQ(bullWindow, currentBull->detector->timeLeft);
        }
    }
}

TEST_F(Routing, OnlyTheLastSegmentFollowsThePointer)
{
    GameState = Playing;
    ropes.addSegment(currentStump);
    ropes.addSegment(currentStump);
    // Pixel (0, 0) maps to world (-50, 75). Only the newest segment takes it, and the older one
    // keeps its -1 end.
    onPassiveMotion(0, 0);
    EXPECT_FLOAT_EQ(-1.0f, ropes.segments[0].x2);
    EXPECT_FLOAT_EQ(-50.0f, ropes.segments[1].x2);
    EXPECT_FLOAT_EQ(75.0f, ropes.segments[1].y2);
}

TEST_F(Routing, AClickDoesNotMoveTheRopeEnd)
{
    GameState = Playing;
    ropes.addSegment(currentStump);
    onPassiveMotion(400, 300);
    // With GLUT's numbering these are a left-button press and release. The rope end keeps (0,
    // 37.5) from pixel (400, 300), even though the clicks report other positions.
    onMouseButton(0, 0, 10, 10);
    onMouseButton(0, 1, 700, 500);
    EXPECT_FLOAT_EQ(0.0f, ropes.segments.back().x2);
    EXPECT_FLOAT_EQ(37.5f, ropes.segments.back().y2);
}
