// The bull: its dashes and their speeds, the escape, moving along a dash,
// being roped and what it reports to the game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PlayFixture.h"
#include "RandomDraws.h"
#include "app/LevelBanner.h"
#include "play/Bull.h"

namespace {

using BullTest = PlayFixture;

// A frame time longer than any dash on the field: each update plans anew.
const float wholeDash = 1000.0f;

// The constructor draws rand four times, in this order: frameInterval as (r0 % 100) / 1000 s (0 to
// 0.099), frameIndex as r1 % 6, targetY as r2 % 50 + 5 (5 to 54), and targetX as r3 % 80 - 40 (-40
// to 39).
TEST_F(BullTest, ConstructionDrawsIntervalFrameThenFirstDash)
{
    unsigned seed = 99;
    std::vector<int> r = drawsAfter(seed, 5);
    // Two roped bulls put the first dash at 10 * 2 + 30 = 50.
    ropedCount = 2;
    srand(seed);
    Bull bull(-7, 33);
    EXPECT_EQ(rand(), r[4]) << "exactly four draws";
    EXPECT_EQ(bull.frameInterval, static_cast<float>((r[0] % 100) / 1000.0));
    EXPECT_EQ(bull.frameIndex, r[1] % 6);
    EXPECT_EQ(bull.targetY, r[2] % 50 + 5);
    EXPECT_EQ(bull.targetX, r[3] % 80 - 40);
    EXPECT_EQ(bull.speed, 50);
    EXPECT_EQ(bull.startX, -7);
    EXPECT_EQ(bull.startY, 33);
    EXPECT_EQ(bull.dashTimer, 0);
    // A dash's duration is its length divided by its speed.
    EXPECT_FLOAT_EQ(bull.dashDuration, std::hypot(bull.targetX + 7, bull.targetY - 33) / 50);
    EXPECT_EQ(bull.facingLeft, bull.targetX < -7);
    EXPECT_TRUE(bull.active);
    EXPECT_FALSE(bull.roped);
    EXPECT_FALSE(bull.escaping);
    EXPECT_EQ(bull.swingA, 20);
    EXPECT_EQ(bull.swingB, -20);
    EXPECT_FALSE(bull.swingAUp);
    EXPECT_TRUE(bull.swingBUp);
    // Until the bull first moves, its detector sits on its centre.
    EXPECT_EQ(bull.detector->centreX, -7);
    EXPECT_EQ(bull.detector->centreY, 33);
    EXPECT_EQ(&bull.detector->owner, &bull);
}

// roped is the value of ropedCount at construction. ordinaryDashes is how many dashes come before
// the escape.
struct ScheduleCase {
    int roped;
    int ordinaryDashes;
};

class SpeedSchedule : public PlayFixture, public testing::WithParamInterface<ScheduleCase> { };

TEST_P(SpeedSchedule, TenFasterEachDashUntilTheEscapeAtTwoHundred)
{
    const ScheduleCase& c = GetParam();
    ropedCount = c.roped;
    srand(7);
    Bull bull(0, 30);
    std::vector<float> ordinary;
    while (!bull.escaping) {
        ordinary.push_back(bull.speed);
        ASSERT_LT(ordinary.size(), 30u);
        // A frame time longer than any dash makes each update finish the dash and plan the next
        // one, 10 faster.
        bull.update(wholeDash);
    }
    ASSERT_EQ(static_cast<int>(ordinary.size()), c.ordinaryDashes);
    for (size_t j = 0; j < ordinary.size(); ++j) {
        // Dash j runs at 10 * roped + 30 + 10j. With roped 0 the speeds are 30, 40 and so on up to
        // 190, which is 17 dashes, and the next plan reaches 200 and escapes. Roped 3 starts at 60
        // (14 dashes), and roped 16 starts at 190 (1 dash).
        EXPECT_EQ(ordinary[j], 10 * c.roped + 30 + 10 * static_cast<float>(j));
    }
    // From roped 17 upward the first speed is already 200 or more. The escape keeps it: 280 for
    // roped 25, otherwise 200.
    EXPECT_EQ(bull.speed, std::max(200, 10 * c.roped + 30));
    // The escape heads for one side edge of the field or the other.
    EXPECT_TRUE(bull.targetX == 80 || bull.targetX == -80);
    EXPECT_EQ(GameState, Playing);

    // The escape dash ends: the game is over and the bull stops for good.
    bull.update(wholeDash);
    EXPECT_EQ(GameState, GameOver);
    EXPECT_FALSE(bull.active);
    float x = bull.x;
    float speed = bull.speed;
    bull.update(wholeDash);
    bull.update(wholeDash);
    EXPECT_EQ(bull.x, x);
    EXPECT_EQ(bull.speed, speed);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpeedSchedule,
                         testing::Values(ScheduleCase{0, 17}, ScheduleCase{3, 14},
                                         ScheduleCase{16, 1}, ScheduleCase{17, 0},
                                         ScheduleCase{25, 0}),
                         [](const testing::TestParamInfo<ScheduleCase>& info) {
                             return "AfterRoped" + std::to_string(info.param.roped);
                         });

// A speed of 190 is one step short of 200, so planDash turns into the escape. The escape draws
// twice: the parity of the first draw picks the side (even goes to +80), and the second draw gives
// y.
TEST_F(BullTest, EscapeSideFollowsTheParityOfTheDraw)
{
    bool sawEven = false;
    bool sawOdd = false;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        srand(seed);
        Bull bull(0, 30);
        bull.speed = 190;
        std::vector<int> r = drawsAfter(seed + 1000, 2);
        srand(seed + 1000);
        bull.planDash();
        ASSERT_TRUE(bull.escaping);
        EXPECT_EQ(bull.targetX, r[0] % 2 == 0 ? 80 : -80);
        EXPECT_EQ(bull.targetY, r[1] % 50 + 5);
        EXPECT_EQ(bull.facingLeft, r[0] % 2 != 0);
        (r[0] % 2 == 0 ? sawEven : sawOdd) = true;
    }
    // Twenty seeds must produce both parities, so both sides are exercised.
    EXPECT_TRUE(sawEven && sawOdd);
}

// A spawn whose first target is the spawn point itself.
TEST_F(BullTest, ZeroLengthDashPlansAgainWithoutMoving)
{
    // From the predicate, spawn draws its y from r0 and its x from r1, and the constructor then
    // uses r2 to r5. The seed is one whose first target (r4, r5) equals the spawn point, and 0
    // means none was found.
    unsigned seed = findSeed(6, [](const std::vector<int>& r) {
        return r[4] % 50 + 5 == r[0] % 50 + 5 && r[5] % 80 - 40 == r[1] % 80 - 40;
    });
    ASSERT_NE(seed, 0u);
    srand(seed);
    std::unique_ptr<Bull> bull(Bull::spawn());
    ASSERT_EQ(bull->targetX, bull->x);
    ASSERT_EQ(bull->targetY, bull->y);
    EXPECT_EQ(bull->dashDuration, 0);
    float x = bull->x;
    float y = bull->y;
    bull->update(0);
    // The zero-length dash is replaced in the same update: the speed rises one step from 30 to 40
    // and the bull stays put.
    EXPECT_EQ(bull->speed, 40) << "planned anew at once";
    EXPECT_EQ(bull->x, x);
    EXPECT_EQ(bull->y, y);
    EXPECT_EQ(bull->startX, x);
    EXPECT_TRUE(std::isfinite(bull->dashDuration));
}

// A spawn whose first target is straight above or below it.
TEST_F(BullTest, VerticalDashRunsStraightAlongY)
{
    // Same search, but only x must match the spawn, which makes the first dash vertical.
    unsigned seed = findSeed(6, [](const std::vector<int>& r) {
        return r[4] % 50 + 5 != r[0] % 50 + 5 && r[5] % 80 - 40 == r[1] % 80 - 40;
    });
    ASSERT_NE(seed, 0u);
    srand(seed);
    std::unique_ptr<Bull> bull(Bull::spawn());
    float x = bull->x;
    ASSERT_EQ(bull->targetX, x);
    EXPECT_FALSE(bull->facingLeft) << "strictly smaller x only";
    float quarter = bull->dashDuration / 4;
    for (int step = 1; step <= 3; ++step) {
        bull->update(quarter);
        EXPECT_EQ(bull->x, x);
        EXPECT_NEAR(bull->y, bull->startY + step * (bull->targetY - bull->startY) / 4, 1e-4);
        // After a move the detector sits 3 to the right of and 2 below the bull's position.
        EXPECT_EQ(bull->detector->centreX, x + 3);
        EXPECT_EQ(bull->detector->centreY, bull->y - 2);
    }
}

struct MoveCase {
    const char* name;
    Point start;
    Point target;
    float fraction;
};

class DashMovement : public PlayFixture, public testing::WithParamInterface<MoveCase> { };

TEST_P(DashMovement, StandsOnTheLineAtTheFractionOfTheWay)
{
    const MoveCase& c = GetParam();
    Bull bull(c.start.x, c.start.y);
    bull.x = bull.startX = c.start.x;
    bull.y = bull.startY = c.start.y;
    bull.targetX = c.target.x;
    bull.targetY = c.target.y;
    // A duration of 2 and an update of 2 * fraction put the bull at that fraction of the straight
    // line. For example, 0.25 of the way from (-20, 30) to (20, 30) is (-10, 30).
    bull.dashDuration = 2;
    bull.dashTimer = 0;
    bull.update(2 * c.fraction);
    EXPECT_NEAR(bull.x, c.start.x + c.fraction * (c.target.x - c.start.x), 1e-4);
    EXPECT_NEAR(bull.y, c.start.y + c.fraction * (c.target.y - c.start.y), 1e-4);
    EXPECT_EQ(bull.detector->centreX, bull.x + 3);
    EXPECT_EQ(bull.detector->centreY, bull.y - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Dashes, DashMovement,
    testing::Values(MoveCase{"Flat", {-20, 30}, {20, 30}, 0.25f},
                    MoveCase{"MostlyAlongX", {-20, 10}, {30, 40}, 0.5f},
                    MoveCase{"MostlyAlongXLeftwards", {30, 40}, {-20, 10}, 0.75f},
                    MoveCase{"Diagonal", {0, 10}, {20, 30}, 0.5f},
                    MoveCase{"MostlyAlongY", {5.3f, 50}, {6, 8}, 0.6f},
                    MoveCase{"StraightUp", {-12, 6}, {-12, 54}, 0.5f},
                    MoveCase{"StraightDownAtTheMiddle", {0, 54}, {0, 5}, 0.9f}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The first half-second moves the bull to x 0. The second update reaches the duration, so it plans
// a new dash from x 0 instead of moving on to 30, and the speed steps from 30 to 40.
TEST_F(BullTest, DashEndsAtTheFirstUpdateReachingItsDuration)
{
    srand(3);
    Bull bull(-30, 10);
    bull.targetX = 30;
    bull.targetY = 10;
    bull.dashDuration = 1;
    bull.update(0.5f);
    bull.update(0.5f);
    // Planned anew from where it stood, short of the old target.
    EXPECT_EQ(bull.startX, 0);
    EXPECT_EQ(bull.x, 0);
    EXPECT_EQ(bull.dashTimer, 0);
    EXPECT_EQ(bull.speed, 40);
}

struct HitCase {
    bool roped;
    bool facingLeft;
    Point expected;
};

TEST_F(BullTest, HitPointByPoseAndHeading)
{
    // For a bull at (10, 30): unroped, the hit point is offset (+3, -2) facing right or (-3, -2)
    // facing left. Roping reverses both offsets: (-3, +2) facing right and (+3, +2) facing left.
    const HitCase cases[] = {{false, false, {13, 28}},
                             {false, true, {7, 28}},
                             {true, false, {7, 32}},
                             {true, true, {13, 32}}};
    Bull bull(10, 30);
    for (const HitCase& c : cases) {
        bull.roped = c.roped;
        bull.facingLeft = c.facingLeft;
        EXPECT_EQ(bull.hitPoint().x, c.expected.x) << c.roped << c.facingLeft;
        EXPECT_EQ(bull.hitPoint().y, c.expected.y) << c.roped << c.facingLeft;
    }
}

TEST_F(BullTest, DetectorFollowsTheSamePointForBothHeadings)
{
    for (float targetX : {40.0f, -40.0f}) {
        Bull bull(0, 30);
        bull.targetX = targetX;
        bull.targetY = 30;
        bull.facingLeft = targetX < 0;
        bull.dashDuration = 4;
        bull.update(1);
        // A quarter of a 4 s dash puts the bull at x ±10. The detector is at x + 3 either way (13
        // or -7) and y 30 - 2 = 28.
        EXPECT_EQ(bull.detector->centreX, targetX / 4 + 3);
        EXPECT_EQ(bull.detector->centreY, 28);
    }
}

TEST_F(BullTest, CircledWithoutARopeNothingHappens)
{
    Bull bull(0, 30);
    bull.onCircled();
    EXPECT_FALSE(bull.roped);
    EXPECT_TRUE(ropes.segments.empty());
}

TEST_F(BullTest, CircledWithARopeIsRopedAndReportsOnce)
{
    Post stump({-20, 20});
    ropes.addSegment(&stump);
    // The free end is set next to the bull. Circling then ties the rope to the bull, and a second
    // circling adds no segment.
    ropes.lastSegment()->setFreeEnd(1, 29);
    Bull bull(0, 30);
    bull.onCircled();
    EXPECT_TRUE(bull.roped);
    EXPECT_EQ(ropes.lastSegment()->anchor2, &bull);
    bull.onCircled();
    EXPECT_EQ(ropes.segments.size(), 1u);

    // The next update reports the catch once: the level is complete, ropedCount becomes 1, and the
    // banner timer restarts at 0.
    levelBanner.timer = 0.7f;
    float x = bull.x;
    float y = bull.y;
    bull.update(0.01f);
    EXPECT_EQ(GameState, LevelComplete);
    EXPECT_EQ(ropedCount, 1);
    EXPECT_EQ(levelBanner.timer, 0);
    for (int i = 0; i < 5; ++i) {
        bull.update(wholeDash);
    }
    EXPECT_EQ(ropedCount, 1);
    EXPECT_EQ(GameState, LevelComplete);
    EXPECT_EQ(bull.x, x) << "a roped bull never moves again";
    EXPECT_EQ(bull.y, y);
}

TEST_F(BullTest, RopedDuringTheEscapeDashCompletesTheLevel)
{
    // Seventeen roped bulls give a first speed of 200, so the bull is escaping from the start.
    ropedCount = 17;
    srand(11);
    Bull bull(0, 30);
    ASSERT_TRUE(bull.escaping);
    bull.update(bull.dashDuration / 2);
    Post stump({-20, 20});
    ropes.addSegment(&stump);
    bull.onCircled();
    for (int i = 0; i < 5; ++i) {
        bull.update(wholeDash);
    }
    EXPECT_EQ(GameState, LevelComplete);
    EXPECT_EQ(ropedCount, 18);
    // Unlike an escape that runs to its end, a bull caught during the escape stays active.
    EXPECT_TRUE(bull.active);
}

TEST_F(BullTest, RopedBullReportsNothingOutsidePlay)
{
    Post stump({-20, 20});
    ropes.addSegment(&stump);
    Bull bull(0, 30);
    bull.onCircled();
    // Off the playing screen a roped bull's update changes neither the screen nor ropedCount.
    GameState = GameOver;
    bull.update(0.01f);
    EXPECT_EQ(GameState, GameOver);
    EXPECT_EQ(ropedCount, 0);
}

TEST_F(BullTest, BodyFramesChangeEveryFrameWithIntervalZero)
{
    Bull bull(0, 30);
    // With an interval of 0, any positive time steps the frame, wrapping from 5 to 0 after six
    // frames.
    bull.frameInterval = 0;
    bull.frameIndex = 4;
    bull.animate(0.001f);
    EXPECT_EQ(bull.frameIndex, 5);
    bull.animate(0.001f);
    EXPECT_EQ(bull.frameIndex, 0);
    bull.animate(0);
    EXPECT_EQ(bull.frameIndex, 0) << "no time, no change";
}

}
