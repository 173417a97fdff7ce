// What the stump, the chain and the bull hand to GL: which picture, where,
// how big and turned how far; also that the animations advance as they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlayFixture.h"
#include "SpriteFeedback.h"
#include "play/Bull.h"
#include "play/ChainLayout.h"
#include "play/Rope.h"
#include "play/Stump.h"

namespace {

const float pi = 3.14159265358979f;

// Base set-up runs first; then sprites are tagged, so each capture below can say which picture was
// drawn by comparing tags.
class DrawTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        useTaggedSprites();
    }
};

TEST_F(DrawTest, StumpIsAnEightUnitSquareShowingItsFrame)
{
    // The sprite is an eight-unit square centred on the stump: (10, 20) gives corners from (6, 16)
    // to (14, 24).
    Stump stump(10, 20);
    stump.frameIndex = 3;
    stump.frameInterval = 0.1f;
    // With a 0.1 s interval, 0.05 s is not enough to leave frame 3.
    std::vector<DrawnSprite> drawn = captureSprites([&] { stump.draw(0.05f); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tag, StumpFrameTag + 3);
    expectCorners(drawn[0], {{6, 16}, {14, 16}, {14, 24}, {6, 24}});

    // The frame changes before it is drawn.
    drawn = captureSprites([&] { stump.draw(0.06f); });
    // 0.05 + 0.06 = 0.11 s passes the interval, so the frame advances to 4 before this draw shows
    // it.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tag, StumpFrameTag + 4);
    // 0.2 s more brings the frame round to 0.
    drawn = captureSprites([&] { stump.draw(0.2f); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tag, StumpFrameTag + 0);
}

// Each angle is in radians. The expected sprite is turned by the same angle in degrees, with the
// 3.5 side along the rope and the 2 side across it: pi / 2 stands the link upright.
class LinkDrawing : public DrawTest, public testing::WithParamInterface<float> { };

TEST_P(LinkDrawing, LongSideAlongTheRope)
{
    float angle = GetParam();
    std::vector<DrawnSprite> drawn = captureSprites([&] { drawLink(5, 30, angle); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tag, ChainLinkTag);
    expectCorners(
        drawn[0],
        Placement().translate(5, 30).rotate(angle * 180 / pi).scale(3.5f, 2).unitSquareCorners());
}

// Both quarter turns, a diagonal and an angle that is neither.
INSTANTIATE_TEST_SUITE_P(Angles, LinkDrawing, testing::Values(0.0f, pi / 2, -pi / 2, pi / 4, 0.3f));

struct RopeCase {
    const char* name;
    Point stump;
    Point freeEnd;
};

class RopeDrawing : public DrawTest, public testing::WithParamInterface<RopeCase> { };

TEST_P(RopeDrawing, OneLinkForEachPlaceLaidOut)
{
    const RopeCase& c = GetParam();
    // The rope is anchored to a plain Post at the stump position; setFreeEnd places end 2.
    Post stump(c.stump);
    ropes.addSegment(&stump);
    ropes.lastSegment()->setFreeEnd(c.freeEnd.x, c.freeEnd.y);
    ChainLayout layout = layChain(c.stump.x, c.stump.y, c.freeEnd.x, c.freeEnd.y);
    // Guards the loop below: an empty layout would pass vacuously.
    ASSERT_FALSE(layout.links.empty());

    std::vector<DrawnSprite> drawn = captureSprites([] { ropes.drawAll(); });
    ASSERT_EQ(drawn.size(), layout.links.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].tag, ChainLinkTag);
        // The vertical and coincident cases have a zero x difference, so a division by it in
        // drawing would show here as a non-finite corner.
        for (const Point& corner : drawn[i].corners) {
            ASSERT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
        }
        // Each link sits at its laid-out point, and every link shares the layout's single angle.
        expectCorners(drawn[i], Placement()
                                    .translate(layout.links[i].x, layout.links[i].y)
                                    .rotate(layout.angle * 180 / pi)
                                    .scale(3.5f, 2)
                                    .unitSquareCorners());
    }
}

INSTANTIATE_TEST_SUITE_P(Ropes, RopeDrawing,
                         testing::Values(RopeCase{"Flat", {10, 30}, {0, 30}},
                                         RopeCase{"Sloped", {-20, 10}, {5, 40}},
                                         RopeCase{"StraightAboveTheStump", {0, 30}, {0, 40}},
                                         RopeCase{"StraightBelowTheStump", {12, 30}, {12, 21.5f}},
                                         RopeCase{"OnTheStump", {0, 30}, {0, 30}}),
                         [](const testing::TestParamInfo<RopeCase>& info) {
                             return std::string(info.param.name);
                         });

// With no free end set, the segment draws no link at all.
TEST_F(DrawTest, RopeWithoutAFreeEndIsNotDrawn)
{
    Post stump({0, 30});
    ropes.addSegment(&stump);
    EXPECT_TRUE(captureSprites([] { ropes.drawAll(); }).empty());
}

TEST_F(DrawTest, RopeOnTheBullEndsAtTheBullsHitPoint)
{
    Stump stump(-20, 30);
    Bull bull(10, 30);
    bull.facingLeft = true;
    ropes.addSegment(&stump);
    ropes.lastSegment()->setFreeEnd(-30, 60);
    // Roping the bull moves the free end off (-30, 60) onto the bull's hit point.
    bull.onCircled();
    std::vector<DrawnSprite> drawn = captureSprites([] { ropes.drawAll(); });
    // From the upside-down bull's hit point (13, 32) towards the stump.
    ChainLayout layout = layChain(-20, 30, 13, 32);
    // From (-20, 30) to (13, 32) the x difference of 33 dominates, so ceil(33 / 2) = 17 links are
    // expected.
    ASSERT_EQ(drawn.size(), layout.links.size());
    expectCorners(drawn[0], Placement()
                                .translate(13, 32)
                                .rotate(layout.angle * 180 / pi)
                                .scale(3.5f, 2)
                                .unitSquareCorners());
}

struct PoseCase {
    const char* name;
    bool facingLeft;
    bool roped;
};

class BullDrawing : public DrawTest, public testing::WithParamInterface<PoseCase> { };

TEST_P(BullDrawing, FourLegsThenTheBodyMirroredAndTurnedByPose)
{
    const PoseCase& c = GetParam();
    Bull bull(-4, 30);
    bull.facingLeft = c.facingLeft;
    bull.roped = c.roped;
    bull.frameIndex = 2;
    // A one-second interval keeps the body on frame 2 through the 0.01 s draw.
    bull.frameInterval = 1;
    bull.swingA = 7;
    bull.swingB = -5;
    std::vector<DrawnSprite> drawn = captureSprites([&] { bull.draw(0.01f); });
    ASSERT_EQ(drawn.size(), 5u);

    // Leg offsets from the bull in x. Facing left negates them, so leg 1 goes to +10 instead of
    // -10.
    const float offsets[4] = {-10, -8.5f, -3, -1.5f};
    // Legs 1 and 3 swing by swingA and legs 2 and 4 by swingB, so the pairs move opposite ways.
    const float swings[4] = {7, -5, 7, -5};
    for (int leg = 0; leg < 4; ++leg) {
        SCOPED_TRACE(testing::Message() << "leg " << leg + 1);
        EXPECT_EQ(drawn[leg].tag, BullLegTag);
        Placement placement;
        // The half turn for a roped bull comes before the leg offset, so the legs flip over with
        // the body.
        placement.translate(-4, 30).rotate(c.roped ? 180 : 0);
        placement.translate(c.facingLeft ? -offsets[leg] : offsets[leg], -6)
            .scale(10, 10)
            .rotate(swings[leg]);
        expectCorners(drawn[leg], placement.unitSquareCorners());
    }
    // Facing left picks the mirrored frame set, then the frame index 2 is added.
    EXPECT_EQ(drawn[4].tag, (c.facingLeft ? BullMirroredFrameTag : BullFrameTag) + 2);
    expectCorners(
        drawn[4],
        Placement().translate(-4, 30).rotate(c.roped ? 180 : 0).scale(30, 15).unitSquareCorners());

    // Each pair swings one degree after being drawn.
    EXPECT_EQ(bull.swingA, 6);
    // swingA steps down from 7 and swingB up from -5, one degree each per draw.
    EXPECT_EQ(bull.swingB, -4);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, BullDrawing,
    testing::Values(PoseCase{"Running", false, false}, PoseCase{"RunningLeft", true, false},
                    PoseCase{"Roped", false, true}, PoseCase{"RopedFacingLeft", true, true}),
    [](const testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

TEST_F(DrawTest, LegsSwingAcrossFortyDegreesInFortyFrames)
{
    // The A pair starts at 20 degrees and swings down first.
    Bull bull(0, 30);
    ASSERT_EQ(bull.swingA, 20);
    for (int frame = 0; frame < 40; ++frame) {
        captureSprites([&] { bull.draw(0.01f); });
    }
    // After 40 draws A reaches -20 and its direction flag has already turned up, while B has risen
    // to 20 and turned down.
    EXPECT_EQ(bull.swingA, -20);
    EXPECT_TRUE(bull.swingAUp);
    EXPECT_EQ(bull.swingB, 20);
    EXPECT_FALSE(bull.swingBUp);
    captureSprites([&] { bull.draw(0.01f); });
    // The very next draw moves both back by one degree, with no pause at the end of the swing.
    EXPECT_EQ(bull.swingA, -19);
    EXPECT_EQ(bull.swingB, 19);
}

TEST_F(DrawTest, BodyFrameChangesEveryDrawnFrameWithIntervalZero)
{
    Bull bull(0, 30);
    // With interval zero each draw advances one frame before drawing, so the shown frames run 1 to
    // 5, wrap to 0, then 1.
    bull.frameInterval = 0;
    bull.frameIndex = 0;
    for (int expected : {1, 2, 3, 4, 5, 0, 1}) {
        std::vector<DrawnSprite> drawn = captureSprites([&] { bull.draw(0.008f); });
        ASSERT_EQ(drawn.size(), 5u);
        EXPECT_EQ(drawn[4].tag, (bull.facingLeft ? BullMirroredFrameTag : BullFrameTag) + expected);
    }
}

}
