// The backdrop's flicker timing and where its pictures go, without GL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/Backdrop.h"

namespace {
// Two distinct list numbers, so a check can tell which play picture is current.
const int first = 7;
const int second = 8;
// A fixed seed makes rand repeat, so a test can read the draws ahead and then replay them into the
// backdrop.
const unsigned seed = 20240613;

// Backdrop is shared, so each case sets both play lists, the current list and the flicker state
// before it runs.
Backdrop& freshBackdrop(float interval, float timer)
{
    Backdrop& backdrop = Backdrop::instance();
    backdrop.backgroundList = first;
    backdrop.secondBackgroundList = second;
    backdrop.currentList = first;
    backdrop.flickerInterval = interval;
    backdrop.flickerTimer = timer;
    return backdrop;
}
}

TEST(BackdropFlicker, SwapsOnlyWhenTheTimerPassesTheInterval)
{
    struct Case {
        const char* name;
        float interval;
        float timer;
        std::vector<float> frameTimes;
        std::vector<int> listAfterEach;
        std::vector<float> timerAfterEach;
    };
    // The timer gathers frame time and swaps only once it exceeds the interval. Here 0.125 + 0.125
    // equals 0.25 and waits, and the third frame reaches 0.375 and swaps. A swap resets the timer
    // to 0, so 0.2 + 0.12 = 0.32 leaves 0, not the 0.07 overshoot.
    const Case cases[] = {
        {"exactlyTheIntervalWaits",
         0.25f,
         0.0f,
         {0.125f, 0.125f, 0.125f},
         {first, first, second},
         {0.125f, 0.25f, 0.0f}},
        {"zeroIntervalZeroFrameWaits", 0.0f, 0.0f, {0.0f, 0.0f}, {first, first}, {0.0f, 0.0f}},
        {"zeroIntervalAnyTimeSwaps", 0.0f, 0.0f, {0.001f}, {second}, {0.0f}},
        {"zeroFrameTimeChangesNothing", 0.25f, 0.1f, {0.0f}, {first}, {0.1f}},
        {"overshootIsDropped", 0.25f, 0.2f, {0.12f}, {second}, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Backdrop& backdrop = freshBackdrop(c.interval, c.timer);
        for (std::size_t i = 0; i < c.frameTimes.size(); ++i) {
            backdrop.advanceFlicker(c.frameTimes[i]);
            EXPECT_EQ(backdrop.currentList, c.listAfterEach[i]) << "frame " << i;
            EXPECT_FLOAT_EQ(backdrop.flickerTimer, c.timerAfterEach[i]) << "frame " << i;
        }
    }
}

// Every interval is below 0.25 s, so 0.3 s frames swap every time.
TEST(BackdropFlicker, EachSwapDrawsOneRandomIntervalAndAlternatesThePictures)
{
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(std::rand() % 100);
    }

    // Reseeding replays the recorded draws. Each interval is draw * 0.01 * 0.25, so a draw of 99
    // gives 0.2475, the upper bound checked below.
    std::srand(seed);
    Backdrop& backdrop = freshBackdrop(0.25f, 0.0f);
    const int expectedLists[] = {second, first, second, first};
    for (int swap = 0; swap < 4; ++swap) {
        backdrop.advanceFlicker(0.3f);
        EXPECT_EQ(backdrop.currentList, expectedLists[swap]);
        EXPECT_EQ(backdrop.flickerInterval, draws[swap] * 0.01f * 0.25f);
        EXPECT_GE(backdrop.flickerInterval, 0.0f);
        EXPECT_LE(backdrop.flickerInterval, 99 / 400.0f + 1e-6f);
    }
    // The fifth draw still comes next, so four swaps took exactly four numbers.
    EXPECT_EQ(std::rand() % 100, draws[4]);
}

TEST(BackdropFlicker, FramesWithoutASwapDrawNothing)
{
    std::srand(seed);
    int firstDraw = std::rand();
    std::srand(seed);
    Backdrop& backdrop = freshBackdrop(0.25f, 0.0f);
    // Ten 0.02 s frames add up to 0.2, under the 0.25 interval, so nothing swaps and rand is left
    // untouched.
    for (int i = 0; i < 10; ++i) {
        backdrop.advanceFlicker(0.02f);
    }
    EXPECT_EQ(backdrop.currentList, first);
    EXPECT_EQ(std::rand(), firstDraw);
}

TEST(BackdropPlacement, WholeNumberSidesWhicheverWayTheEdgesCome)
{
    struct Case {
        const char* name;
        double top, right, bottom, left;
        BackdropPlacement expected;
    };
    // The centre is the midpoint of the edges, and each side is the distance between its edges
    // truncated toward zero. For example, 10.7 gives 10, and the last case has centre -2.2 with a
    // span of 3.4 that gives 3.
    const Case cases[] = {
        {"visibleField", 75, 50, 0, -50, {0, 37.5, 100, 75}},
        {"edgesSwapped", 0, -50, 75, 50, {0, 37.5, 100, 75}},
        {"fractionalWidthTruncated", 40, 5.35, 30, -5.35, {0, 35, 10, 10}},
        {"fractionalBothSides", 10.9, 10.7, 0.2, 0, {5.35, 5.55, 10, 10}},
        {"negativeFractionTowardZero", -0.5, -0.5, -3.9, -3.9, {-2.2, -2.2, 3, 3}},
        {"empty", 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Backdrop& backdrop = Backdrop::instance();
        backdrop.setRect(c.top, c.right, c.bottom, c.left);
        BackdropPlacement where = backdrop.placement();
        EXPECT_DOUBLE_EQ(where.centreX, c.expected.centreX);
        EXPECT_DOUBLE_EQ(where.centreY, c.expected.centreY);
        EXPECT_EQ(where.width, c.expected.width);
        EXPECT_EQ(where.height, c.expected.height);
    }
}
