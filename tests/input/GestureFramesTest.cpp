// Circles round the stump through the real motion handler, between frames
// drawn by Game::display on a clock the test sets: the gesture window counts
// each frame's time once, however many motion events arrive in that frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/Game.h"
#include "app/GameState.h"
#include "input/InputHandlers.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "support/FreshPlay.h"
#include "support/GameFrames.h"
#include "support/WorldPixels.h"

namespace {

const int32_t startMs = 100000;

// The stump the circles go round, and a bull far from it that cannot run
// into the circle in the second or so of frames a row draws.
const float stumpX = -30.0f;
const float stumpY = 20.0f;
const float circleRadius = 5.0f;

struct CircleCase {
    const char* name;
    int frames;          // frames the circle is spread over, at 60 frames/s
    int eventsPerFrame;  // motion events handed over after each of them
    bool ties;
};

const CircleCase circles[] = {
    {"one event per frame, 0.18 s circle", 11, 1, true},
    {"one event per frame, 0.4 s circle runs out of time", 24, 1, false},
    {"a whole circle between two frames", 1, 16, true},
    {"a whole circle of 48 events between two frames", 1, 48, true},
    {"16 events per frame, 0.18 s circle", 11, 16, true},
    {"16 events per frame, circle over 0.5 s runs out of time", 30, 16, false},
};

class GestureFrames : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        startGame();
    }

    void SetUp() override
    {
        freshLevel();
    }

    void TearDown() override
    {
        ropes.segments.clear();
    }

    // A new stump and bull, so new detectors, no rope, and the clock at a
    // frame boundary.
    void freshLevel()
    {
        resetPlay(Playing);
        Stump* stump = new Stump(stumpX, stumpY);
        replaceLevel(stump, new Bull(35, 65));
        restartTestClock(startMs);
        framesDrawn = 0;
    }

    // One frame 1/60 s after the last one (16 or 17 whole milliseconds, as
    // GLUT's clock gives them).
    void drawFrame()
    {
        ++framesDrawn;
        useTestClock(startMs + static_cast<int32_t>(std::lround(framesDrawn * 1000.0 / 60.0)));
        Game::instance().display();
    }

    int framesDrawn = 0;
};

// Event i of n on one turn round the stump, in window pixels, starting on a
// diagonal so no side is half-crossed at the start.
void moveAlongCircle(int i, int n)
{
    double angle = M_PI / 4 + 2 * M_PI * i / n;
    double x = stumpX + circleRadius * std::cos(angle);
    double y = stumpY + circleRadius * std::sin(angle);
    onPassiveMotion(windowX(x), windowY(y));
}

}  // namespace

TEST_F(GestureFrames, EachFrameIsChargedOnce)
{
    for (const CircleCase& circle : circles) {
        SCOPED_TRACE(circle.name);
        freshLevel();
        drawFrame();
        const int events = circle.frames * circle.eventsPerFrame;
        for (int i = 0; i < events; ++i) {
            if (i > 0 && i % circle.eventsPerFrame == 0) {
                drawFrame();
            }
            moveAlongCircle(i, events);
            // Both detectors are handed every event with the same charge.
            ASSERT_EQ(currentStump->detector->timeLeft, currentBull->detector->timeLeft)
                << "event " << i;
        }
        EXPECT_EQ(circle.ties, !ropes.segments.empty());
        EXPECT_EQ(Playing, GameState);
    }
}

TEST_F(GestureFrames, TheWindowCountsFramesNotEvents)
{
    // Three frames of 1/60 s with three, one and ten events: the window has
    // lost the three frames' time, not fourteen frames' worth.
    drawFrame();
    // A motion far from the stump pays for the first frame.
    onPassiveMotion(100, 100);
    const float before = currentStump->detector->timeLeft;
    float charged = 0;
    for (int events : {3, 1, 10}) {
        drawFrame();
        charged += static_cast<float>(Game::instance().getFrameTime());
        for (int i = 0; i < events; ++i) {
            onPassiveMotion(100 + i, 100);
        }
    }
    EXPECT_NEAR(before - charged, currentStump->detector->timeLeft, 1e-6);
    EXPECT_NEAR(0.05f, charged, 0.0015);
}
