/*
 * Drives whole frames on a clock the test owns: useTestClock points Game's clock reader at
 * testClockMs, displayFrames moves it on before each display, and restartTestClock also resets
 * Game's last tick.
 */
#include "support/GameFrames.h"

#include "app/Game.h"
#include "support/GlWindow.h"

namespace {
int32_t testClockMs = 0;

int32_t readTestClock()
{
    return testClockMs;
}
}

void startGame()
{
    openGameWindow();
    Game::instance().startUp();
}

void shrinkWindowUnderTheCamera()
{
    // GLUT's reshape is ignored in tests, so the camera stays as it was.
    resizeWindowTo(80, 60);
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

void restartTestClock(int32_t nowMs)
{
    useTestClock(nowMs);
    Game::instance().lastTimeMs = nowMs;
}
