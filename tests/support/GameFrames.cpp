#include "support/GameFrames.h"

#include "app/Game.h"

namespace {
int32_t testClockMs = 0;

int32_t readTestClock()
{
    return testClockMs;
}
}

void useTestClock(int32_t nowMs)
{
    testClockMs = nowMs;
    Game::instance().readClockMs = readTestClock;
}

void displayFrames(int count, int32_t everyMs)
{
    for (int i = 0; i < count; ++i) {
        testClockMs += everyMs;
        Game::instance().display();
    }
}
