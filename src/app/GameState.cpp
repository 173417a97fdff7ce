/*
 * Holds the current screen and the roped count. A click steps through the title and instructions
 * screens, and a click after game over ends the program. The bull's events become screen changes,
 * the banner's restart and the best-score record.
 */
#include "app/GameState.h"

#include <cstdlib>

#include "app/BestScores.h"
#include "app/Game.h"
#include "app/LevelBanner.h"
#include "play/TimingSetting.h"

int GameState = Title;
int32_t ropedCount = 0;

bool switchScreenOnPress()
{
    if (GameState == Title) {
        GameState = Instructions;
        return true;
    }
    if (GameState == Instructions) {
        GameState = Playing;
        return true;
    }
    return false;
}

void checkGameOverClick()
{
    if (GameState == GameOver) {
        // Ends the process straight from the input handler.
        exit(0);
    }
}

// Game's, but it changes only the globals here, so it needs no window.
void Game::notify(int event)
{
    switch (event) {
    case BullRoped:
        GameState = LevelComplete;
        levelBanner.resetTimer();
        // Raised after the banner's timer restarts; the banner then shows ropedCount + 1 as the
        // next level.
        ++ropedCount;
        break;
    case BullEscaped:
        GameState = GameOver;
        // The total roped since start-up is what is compared with the best for the current timing.
        bestScores.recordGame(currentTiming().name, ropedCount);
        break;
    default:
        break;
    }
}
