/*
 * Only play or the level banner can pause; ending a real pause also sets placePointer and never
 * clears it.
 */
#include "app/Pause.h"

#include "app/GameState.h"

Pause gamePause;

void Pause::pauseOn(int screen)
{
    if (screen == Playing || screen == LevelComplete) {
        on = true;
    }
}

bool Pause::resume()
{
    bool was = on;
    on = false;
    placePointer = placePointer || was;
    return was;
}
