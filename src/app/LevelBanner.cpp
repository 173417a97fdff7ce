/*
 * Times the level banner: advance adds up frame time, and once LevelComplete has shown for 1.5 s,
 * it replaces the bull and stump with new ones, drops the rope segment and returns to Playing.
 */
#include "app/LevelBanner.h"

#include "app/GameState.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"

LevelBanner levelBanner;

namespace {
const float bannerSeconds = 1.5f;

void startNextLevel()
{
    delete currentBull;
    currentBull = nullptr;
    delete currentStump;
    currentStump = nullptr;
    currentStump = Stump::spawn();
    currentBull = Bull::spawn();
    // The only segment is the one that held the roped bull, just destroyed.
    ropes.removeFirstSegment();
    GameState = Playing;
}
}

void LevelBanner::resetTimer()
{
    timer = 0.0f;
}

int LevelBanner::advance(float frameTime)
{
    int shown = GameState;
    // The timer runs on every screen; only resetTimer, on a roped bull, starts it from zero.
    timer += frameTime;
    if (GameState == LevelComplete && timer >= bannerSeconds) {
        startNextLevel();
        timer = 0.0f;
    }
    return shown;
}
