// The circling gesture: pointer paths round a fixed centre, and the resets
// when the circled object runs past where the pointer crossed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/LassoDetector.h"

namespace {

// Stands still at (0, 30); counts the circles and checks that the detector
// still shows all four sides when it reports one.
struct Target : Lassoable {
    LassoDetector* detector = nullptr;
    int circled = 0;
    bool allSidesSeenWhenCircled = true;

    void onCircled() override
    {
        ++circled;
        allSidesSeenWhenCircled = allSidesSeenWhenCircled && detector->sawLeft && detector->sawRight
                                  && detector->sawBelow && detector->sawAbove;
    }
    Point hitPoint() override
    {
        return {0, 30};
    }
};

struct Event {
    float x;
    float y;
    float frameTime;
};

// With the centre at (0, 30) and the radius 2.
const Event left{-5, 30, 0.01f};
const Event right{5, 30, 0.01f};
const Event below{0, 25, 0.01f};
const Event above{0, 35, 0.01f};

Event at(Event e, float frameTime)
{
    e.frameTime = frameTime;
    return e;
}

struct PathCase {
    std::string name;
    std::vector<Event> path;
    int circles;
    // Sides still seen after the path: left, right, below, above.
    bool sides[4];
};

class PointerPath : public testing::TestWithParam<PathCase> { };

TEST_P(PointerPath, CirclesAndSidesLeft)
{
    const PathCase& c = GetParam();
    Target target;
    LassoDetector detector(target);
    target.detector = &detector;
    for (const Event& e : c.path) {
        detector.onPointer(e.x, e.y, e.frameTime);
    }
    EXPECT_EQ(target.circled, c.circles);
    EXPECT_TRUE(target.allSidesSeenWhenCircled);
    EXPECT_EQ(detector.sawLeft, c.sides[0]);
    EXPECT_EQ(detector.sawRight, c.sides[1]);
    EXPECT_EQ(detector.sawBelow, c.sides[2]);
    EXPECT_EQ(detector.sawAbove, c.sides[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, PointerPath,
    testing::Values(
        PathCase{"QuickCircle", {left, below, right, above}, 1, {false, false, false, false}},
        PathCase{"AnyOrder", {above, right, below, left}, 1, {false, false, false, false}},
        PathCase{"NextCircleNeedsAllFourSidesAgain",
                 {left, below, right, above, left, below, right},
                 1,
                 {true, true, true, false}},
        PathCase{"TwoCirclesInOneWindow",
                 {left, below, right, above, left, below, right, above},
                 2,
                 {false, false, false, false}},
        PathCase{"UpperEdgeOfHorizontalBand",
                 {{-5, 32, 0.01f}, below, right, above},
                 0,
                 {false, true, true, true}},
        PathCase{"LowerEdgeOfHorizontalBand",
                 {{-5, 28, 0.01f}, below, right, above},
                 0,
                 {false, true, true, true}},
        PathCase{"EdgeOfVerticalBand",
                 {left, below, right, {2, 35, 0.01f}, {-2, 35, 0.01f}},
                 0,
                 {true, true, true, false}},
        PathCase{"EdgeOfDeadSquare",
                 {{-2, 30, 0.01f}, {2, 30, 0.01f}, {0, 28, 0.01f}, {0, 32, 0.01f}},
                 0,
                 {false, false, false, false}},
        PathCase{"InsideDeadSquare",
                 {left, below, right, {0, 30, 0.01f}, {1.5f, 31.5f, 0.01f}},
                 0,
                 {true, true, true, false}},
        PathCase{"CornersCountForNothing",
                 {{-5, 35, 0.01f}, {5, 35, 0.01f}, {5, 25, 0.01f}, {-5, 25, 0.01f}},
                 0,
                 {false, false, false, false}},
        // From above-left straight to below-left: no event inside the band.
        PathCase{"JumpOverTheLeftBand",
                 {above, {-5, 35, 0.01f}, {-5, 25, 0.01f}, below, right},
                 0,
                 {false, true, true, true}},
        // 0.2 s run out on the event that would have been the fourth side:
        // the window is cleared first, so only that side is kept.
        PathCase{"ExpiryOnTheFourthSide",
                 {at(left, 0.06f), at(below, 0.06f), at(right, 0.06f), at(above, 0.06f)},
                 0,
                 {false, false, false, true}},
        // Run down to exactly 0 is expired too.
        PathCase{"WindowUsedUpExactly",
                 {at(left, 0.1f), at(below, 0.1f), at(right, 0), at(above, 0)},
                 0,
                 {false, true, true, true}},
        // Eight motions in frames of 30 ms each use 0.24 s: too slow ...
        PathCase{"ManyEventsPerFrameUseTheWindowUp",
                 {at(left, 0.03f), at({-4, 34, 0}, 0.03f), at(above, 0.03f), at({4, 34, 0}, 0.03f),
                  at(right, 0.03f), at({4, 26, 0}, 0.03f), at(below, 0.03f),
                  at({-4, 26, 0}, 0.03f)},
                 0,
                 {false, false, true, false}},
        // ... in frames of 20 ms the same path takes 0.16 s and counts.
        PathCase{"SamePathInShorterFrames",
                 {at(left, 0.02f), at({-4, 34, 0}, 0.02f), at(above, 0.02f), at({4, 34, 0}, 0.02f),
                  at(right, 0.02f), at({4, 26, 0}, 0.02f), at(below, 0.02f),
                  at({-4, 26, 0}, 0.02f)},
                 1,
                 {false, false, false, false}},
        // No frame time passes between events while nothing is drawn.
        PathCase{"EventsInAStillFrameCostNothing",
                 {at(left, 0.19f), at(below, 0), at(right, 0), at(above, 0)},
                 1,
                 {false, false, false, false}}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(LassoDetector, TakesItsCentreFromTheOwner)
{
    Target target;
    LassoDetector detector(target);
    EXPECT_EQ(detector.centreX, 0);
    EXPECT_EQ(detector.centreY, 30);
    EXPECT_EQ(detector.radius, 2.0f);
    EXPECT_FLOAT_EQ(detector.timeLeft, 0.2f);
    EXPECT_FALSE(detector.sawLeft || detector.sawRight || detector.sawBelow || detector.sawAbove);
}

TEST(LassoDetector, WindowRunsFreeAndDropsTheOvershoot)
{
    Target target;
    LassoDetector detector(target);
    target.detector = &detector;
    detector.onPointer(40, 70, 0.15f);
    EXPECT_FLOAT_EQ(detector.timeLeft, 0.05f);
    detector.onPointer(40, 70, 0.12f);
    EXPECT_FLOAT_EQ(detector.timeLeft, 0.2f);
    // Firing leaves the countdown where it is.
    detector.onPointer(left.x, left.y, 0.01f);
    detector.onPointer(below.x, below.y, 0.01f);
    detector.onPointer(right.x, right.y, 0.01f);
    detector.onPointer(above.x, above.y, 0.01f);
    EXPECT_EQ(target.circled, 1);
    EXPECT_NEAR(detector.timeLeft, 0.16f, 1e-6);
}

TEST(LassoDetector, RecordsTheFirstCrossingOnEachSide)
{
    Target target;
    LassoDetector detector(target);
    detector.onPointer(-5, 30, 0.01f);
    detector.onPointer(-9, 31, 0.01f);
    detector.onPointer(6, 30, 0.01f);
    detector.onPointer(0, 24, 0.01f);
    EXPECT_EQ(detector.leftX, -5);
    EXPECT_EQ(detector.rightX, 6);
    EXPECT_EQ(detector.belowY, 24);
}

// A side seen stays seen only while the object has not moved past the
// place where the pointer crossed; moving exactly onto it is not past.
struct MovedCase {
    std::string name;
    Event crossing;
    Point centreOnCrossing;
    Point centrePast;
    bool LassoDetector::*side;
};

class ObjectMoved : public testing::TestWithParam<MovedCase> { };

TEST_P(ObjectMoved, ClearsTheSideAtTheNextEvent)
{
    const MovedCase& c = GetParam();
    Target target;
    LassoDetector detector(target);
    detector.onPointer(c.crossing.x, c.crossing.y, 0.01f);
    ASSERT_TRUE(detector.*c.side);

    // Far off in a corner of the field, outside both bands wherever the
    // centre goes here: the event itself sets nothing.
    detector.setCentre(c.centreOnCrossing.x, c.centreOnCrossing.y);
    detector.onPointer(-49, 74, 0.01f);
    EXPECT_TRUE(detector.*c.side);

    detector.setCentre(c.centrePast.x, c.centrePast.y);
    EXPECT_TRUE(detector.*c.side) << "cleared only when the pointer moves";
    detector.onPointer(-49, 74, 0.01f);
    EXPECT_FALSE(detector.*c.side);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ObjectMoved,
    testing::Values(MovedCase{"Left", left, {-5, 30}, {-5.125f, 30}, &LassoDetector::sawLeft},
                    MovedCase{"Right", right, {5, 30}, {5.125f, 30}, &LassoDetector::sawRight},
                    MovedCase{"Below", below, {0, 25}, {0, 24.875f}, &LassoDetector::sawBelow},
                    MovedCase{"Above", above, {0, 35}, {0, 35.125f}, &LassoDetector::sawAbove}),
    [](const testing::TestParamInfo<MovedCase>& info) { return info.param.name; });

TEST(LassoDetector, BullRunningLeftMustBeCircledOnTheLeftAgain)
{
    Target target;
    LassoDetector detector(target);
    target.detector = &detector;
    detector.onPointer(left.x, left.y, 0.01f);
    detector.onPointer(below.x, below.y, 0.01f);
    detector.onPointer(right.x, right.y, 0.01f);
    // The bull runs left past the crossing; the pointer goes round above.
    detector.setCentre(-6, 30);
    detector.onPointer(-6, 35, 0.01f);
    EXPECT_EQ(target.circled, 0);
    EXPECT_FALSE(detector.sawLeft);
    EXPECT_TRUE(detector.sawAbove);
    detector.onPointer(-11, 30, 0.01f);
    EXPECT_EQ(target.circled, 1);
}

}
