/*
 * Puts the game's globals back so one process can play several times: resetPlay clears the
 * per-play state, replaceLevel swaps in a new stump and bull, and newGame does both after
 * reseeding the random generator.
 */
#include "support/FreshPlay.h"

#include <cstdlib>

#include "app/GameState.h"
#include "app/LevelBanner.h"
#include "app/Pause.h"
#include "gfx/Backdrop.h"
#include "play/Bull.h"
#include "play/GestureCharge.h"
#include "play/Rope.h"
#include "play/Stump.h"

void resetPlay(int screen)
{
    ropes.segments.clear();
    ropedCount = 0;
    levelBanner.resetTimer();
    gamePause = Pause();
    gestureCharge = GestureCharge();
    GameState = screen;
}

void replaceLevel(Stump* stump, Bull* bull)
{
    // The old pair is deleted here, so no caller may keep pointers to the previous stump or bull.
    delete currentBull;
    delete currentStump;
    currentStump = stump;
    currentBull = bull;
}

void newGame(unsigned seed)
{
    resetPlay(Title);
    Backdrop& backdrop = Backdrop::instance();
    backdrop.flickerTimer = 0.0f;
    backdrop.flickerInterval = 0.25f;
    backdrop.currentList = backdrop.backgroundList;
    // Between its seeding and the spawns start-up draws no random number;
    // the stump is spawned first.
    srand(seed);
    Stump* stump = Stump::spawn();
    Bull* bull = Bull::spawn();
    replaceLevel(stump, bull);
}
