// The stump: its random frame interval, its animation and tying the rope.
#include <gtest/gtest.h>

#include <memory>

#include "PlayFixture.h"
#include "RandomDraws.h"
#include "play/Stump.h"

namespace {

using StumpTest = PlayFixture;

// The seed's first draw gives 57 % 100, above 20, so it is kept: 57 / 400 = 0.1425 s. The second
// draw picks the frame, and the third is left for the next caller, so construction makes exactly
// two draws. The detector is centred on the stump and owned by it.
TEST_F(StumpTest, ConstructionDrawsIntervalThenFrame)
{
    // The first interval draw is accepted: k = 57.
    unsigned seed = findSeed(2, [](const std::vector<int>& r) { return r[0] % 100 == 57; });
    ASSERT_NE(seed, 0u);
    std::vector<int> r = drawsAfter(seed, 3);
    srand(seed);
    Stump stump(12, 34);
    EXPECT_EQ(stump.x, 12);
    EXPECT_EQ(stump.y, 34);
    EXPECT_EQ(stump.frameInterval, 57 / 400.0f);
    EXPECT_EQ(stump.frameIndex, r[1] % 5);
    EXPECT_EQ(stump.frameTimer, 0);
    EXPECT_EQ(rand(), r[2]) << "exactly two draws";
    EXPECT_EQ(stump.detector->centreX, 12);
    EXPECT_EQ(stump.detector->centreY, 34);
    EXPECT_EQ(&stump.detector->owner, &stump);
}

// k = 20 gives exactly 0.05 s and must be drawn again, as must anything less.
TEST_F(StumpTest, IntervalOfAtMostAFiftiethIsDrawnAgain)
{
    // Draws 0 and 1 are rejected, 20 and then at most 20, and draw 2 is accepted, so the interval
    // comes from r[2], the frame from r[3], and r[4] is left untouched.
    unsigned seed = findSeed(4, [](const std::vector<int>& r) {
        return r[0] % 100 == 20 && r[1] % 100 <= 20 && r[2] % 100 > 20;
    });
    ASSERT_NE(seed, 0u);
    std::vector<int> r = drawsAfter(seed, 5);
    srand(seed);
    Stump stump(0, 10);
    EXPECT_EQ(stump.frameInterval, static_cast<float>((r[2] % 100) / 400.0));
    EXPECT_EQ(stump.frameIndex, r[3] % 5);
    EXPECT_EQ(rand(), r[4]);
}

TEST_F(StumpTest, IntervalIsAlwaysAboveAFiftiethAndAWholeNumberOfFourHundredths)
{
    // k is recovered by rounding interval * 400; it must be 21 to 99, and the interval must equal
    // k / 400 computed in double and then narrowed to float.
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        srand(seed);
        Stump stump(0, 10);
        int k = static_cast<int>(stump.frameInterval * 400 + 0.5f);
        ASSERT_GT(stump.frameInterval, 0.05f) << "seed " << seed;
        ASSERT_GE(k, 21);
        ASSERT_LE(k, 99);
        ASSERT_EQ(stump.frameInterval, static_cast<float>(k / 400.0));
    }
}

struct AnimationCase {
    const char* name;
    float interval;
    float timer;
    int index;
    float frameTime;
    float timerAfter;
    int indexAfter;
};

class StumpAnimation : public PlayFixture, public testing::WithParamInterface<AnimationCase> { };

TEST_P(StumpAnimation, OneFrameAtMostPerCall)
{
    const AnimationCase& c = GetParam();
    Stump stump(0, 10);
    stump.frameInterval = c.interval;
    stump.frameTimer = c.timer;
    stump.frameIndex = c.index;
    stump.animate(c.frameTime);
    EXPECT_FLOAT_EQ(stump.frameTimer, c.timerAfter);
    EXPECT_EQ(stump.frameIndex, c.indexAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, StumpAnimation,
    testing::Values(AnimationCase{"BelowInterval", 0.25f, 0.1f, 2, 0.1f, 0.2f, 2},
                    AnimationCase{"ExactlyTheInterval", 0.25f, 0.125f, 2, 0.125f, 0.25f, 2},
                    AnimationCase{"JustAbove", 0.25f, 0.25f, 2, 0.001f, 0, 3},
                    AnimationCase{"LongFrameDropsTheOvershoot", 0.0525f, 0, 1, 0.12f, 0, 2},
                    AnimationCase{"WrapsAfterTheFifthFrame", 0.0525f, 0.05f, 4, 0.01f, 0, 0}),
    [](const testing::TestParamInfo<AnimationCase>& info) { return std::string(info.param.name); });

// Circling again, with the free end on the pointer and then on a bull, leaves the single segment
// and its ends as they were.
TEST_F(StumpTest, CirclingTiesOneRopeOnly)
{
    Stump stump(-6, 22);
    Post otherStump({0, 0});
    EXPECT_EQ(stump.hitPoint().x, -6);
    EXPECT_EQ(stump.hitPoint().y, 22);

    stump.onCircled();
    ASSERT_EQ(ropes.segments.size(), 1u);
    EXPECT_EQ(ropes.segments[0].anchor1, &stump);
    EXPECT_EQ(ropes.segments[0].x2, -1.0f);

    // Again while the free end is on the pointer, then on a bull.
    ropes.segments[0].setFreeEnd(3, 4);
    stump.onCircled();
    Post bull({10, 10});
    ropes.segments[0].anchor2 = &bull;
    stump.onCircled();
    ASSERT_EQ(ropes.segments.size(), 1u);
    EXPECT_EQ(ropes.segments[0].x2, 3);
    EXPECT_EQ(ropes.segments[0].anchor2, &bull);
}

// Points 4 units left of, below, right of and above the centre (-6, 22), each 0.01 s apart, make
// the detector call onCircled on its owner, which ties the rope.
TEST_F(StumpTest, CirclingIsDetectedThroughItsOwnDetector)
{
    Stump stump(-6, 22);
    for (Point p : {Point{-10, 22}, Point{-6, 18}, Point{-2, 22}, Point{-6, 26}}) {
        stump.detector->onPointer(p.x, p.y, 0.01f);
    }
    ASSERT_EQ(ropes.segments.size(), 1u);
    EXPECT_EQ(ropes.segments[0].anchor1, &stump);
}

}
