// The same seed gives the same first stump and bull: after seeding, the
// draws come as stump y, stump x, the stump's own draws, bull y, bull x, the
// bull's own draws (interval, frame, then its first dash: y, then x).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlayFixture.h"
#include "RandomDraws.h"
#include "play/Bull.h"
#include "play/Stump.h"

namespace {

using SpawnOrder = PlayFixture;

void expectSpawnsFollowTheDraws(unsigned seed)
{
    std::vector<int> r = drawsAfter(seed, 20);
    srand(seed);
    std::unique_ptr<Stump> stump(Stump::spawn());
    std::unique_ptr<Bull> bull(Bull::spawn());
    int next = rand();

    size_t i = 0;
    EXPECT_EQ(stump->y, r[i++] % 50 + 5);
    EXPECT_EQ(stump->x, r[i++] % 80 - 40);
    while (r[i] % 100 <= 20) {
        ++i;
    }
    EXPECT_EQ(stump->frameInterval, static_cast<float>((r[i++] % 100) / 400.0));
    EXPECT_EQ(stump->frameIndex, r[i++] % 5);
    EXPECT_EQ(bull->y, r[i++] % 50 + 5);
    EXPECT_EQ(bull->x, r[i++] % 80 - 40);
    EXPECT_EQ(bull->frameInterval, static_cast<float>((r[i++] % 100) / 1000.0));
    EXPECT_EQ(bull->frameIndex, r[i++] % 6);
    EXPECT_EQ(bull->targetY, r[i++] % 50 + 5);
    EXPECT_EQ(bull->targetX, r[i++] % 80 - 40);
    EXPECT_EQ(next, r[i]) << "no other draw is made";
}

TEST_F(SpawnOrder, StumpThenBullWithTheirOwnDraws)
{
    // One seed where the stump keeps its first interval draw ...
    unsigned kept = findSeed(3, [](const std::vector<int>& r) { return r[2] % 100 > 20; });
    ASSERT_NE(kept, 0u);
    SCOPED_TRACE(kept);
    expectSpawnsFollowTheDraws(kept);
}

TEST_F(SpawnOrder, StumpIntervalDrawnAgainShiftsTheBullsDraws)
{
    // ... and one where it draws twice more before it accepts.
    unsigned redrawn = findSeed(5, [](const std::vector<int>& r) {
        return r[2] % 100 <= 20 && r[3] % 100 <= 20 && r[4] % 100 > 20;
    });
    ASSERT_NE(redrawn, 0u);
    SCOPED_TRACE(redrawn);
    expectSpawnsFollowTheDraws(redrawn);
}

TEST_F(SpawnOrder, SpawnPointsAreWholeNumbersInsideTheField)
{
    srand(12345);
    for (int i = 0; i < 500; ++i) {
        std::unique_ptr<Stump> stump(Stump::spawn());
        std::unique_ptr<Bull> bull(Bull::spawn());
        for (Point p : {stump->hitPoint(), Point{bull->x, bull->y}}) {
            ASSERT_EQ(p.x, std::floor(p.x));
            ASSERT_EQ(p.y, std::floor(p.y));
            ASSERT_GE(p.x, -40);
            ASSERT_LE(p.x, 39);
            ASSERT_GE(p.y, 5);
            ASSERT_LE(p.y, 54);
        }
    }
}

}
