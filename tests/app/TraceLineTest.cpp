// The trace's line: the fields the scenarios and the kept traces read, and
// numbers that are short for a reader yet read back as the very same float,
// so that two traces are equal exactly when the games were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "app/GameState.h"
#include "app/Pause.h"
#include "app/TraceLine.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "play/TimingSetting.h"
#include "support/FreshPlay.h"

TEST(TraceLine, NumbersAreShortAndExact)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {60.0f, "60"},
        {-12.5f, "-12.5"},
        {0.1f, "0.1"},
        {0.008f, "0.008"},
        {15.369176f, "15.369176"},
        {-49.999996f, "-49.999996"},
        {1e-7f, "0.0000001"},
        {1e-30f, "1e-30"},
        {3e38f, "3.00000001e+38"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, shortNumber(c.value));
    }
    // Any float of the field's range, and any bit pattern, reads back as itself.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> field(-100.0f, 100.0f);
    for (int i = 0; i < 20000; ++i) {
        float value = field(random);
        if (i % 2 == 1) {
            uint32_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) {
                continue;
            }
        }
        std::string text = shortNumber(value);
        ASSERT_EQ(value, strtof(text.c_str(), nullptr)) << text;
    }
}

TEST(TraceLine, SaysTheGameInItsOwnWords)
{
    newGame(1);
    GameState = LevelComplete;
    ropedCount = 2;
    Bull* bull = currentBull;
    bull->x = 10.25f;
    bull->y = -3.0f;
    bull->speed = 70.0f;
    bull->targetX = 80.0f;
    bull->targetY = 41.0f;
    bull->escaping = true;
    bull->roped = true;
    bull->detector->setCentre(13.25f, -5.0f);
    currentStump->x = -40.0f;
    currentStump->y = 54.0f;
    ropes.addSegment(currentStump);
    gamePause.on = true;
    timingChoice = 3;
    EXPECT_EQ("clock=123456 dt=0.016 screen=level-complete level=3 roped=2 bull=10.25,-3 speed=70 "
              "heading=80,41 escaping=1 bull-roped=1 bull-circle=13.25,-5 stump=-40,54 tied=1 "
              "pointer=-0.5,75 paused=1 timing=unhurried\n",
              traceLine(123456, 0.016, -0.5f, 75.0f));

    resetPlay(Title);
    timingChoice = 0;
    std::string line = traceLine(0, 0.0, 0.0f, 0.0f);
    for (const char* field :
         {"screen=title ", "level=1 ", "roped=0 ", "tied=0 ", "paused=0 ", "timing=standard\n"}) {
        EXPECT_NE(std::string::npos, line.find(field)) << field << " in " << line;
    }
}
