/*
 * Choices go through here: pausing calls into Game, while music and timing flip a value, apply it
 * at once and save only that setting.
 */
#include "app/PlayerChoices.h"

#include "app/BestScores.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "app/Pause.h"
#include "app/Settings.h"
#include "play/Bull.h"
#include "play/Stump.h"
#include "play/TimingSetting.h"
#include "sound/Music.h"

void rememberBetweenRuns(int timing)
{
    settings.load();
    bestScores.load();
    // A run-only timing of 0 or more wins without being saved; -1 takes settings.timing.
    timingChoice = timing >= 0 ? timing : settings.timing;
    Music::instance().muted = !settings.music;
}

void togglePause()
{
    if (gamePause.on) {
        Game::instance().resumePlay();
    } else {
        Game::instance().pausePlay();
    }
}

void pauseOutOfSight()
{
    Game::instance().pausePlay();
}

void toggleMusic()
{
    settings.music = !settings.music;
    Music::instance().setMuted(!settings.music);
    settings.save("music");
}

void nextTiming()
{
    if (GameState != Title) {
        return;
    }
    cycleTiming();
    settings.timing = timingChoice;
    settings.save("timing");
    // The stump and bull waiting for play were made under the old setting.
    const float window = currentTiming().window;
    currentStump->detector->timeLeft = window;
    currentBull->detector->timeLeft = window;
}
