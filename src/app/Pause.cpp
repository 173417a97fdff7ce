#include "app/Pause.h"

#include "app/GameState.h"

Pause gamePause;

bool Pause::pauseOn(int screen)
{
    if (on || (screen != Playing && screen != LevelComplete)) {
        return false;
    }
    on = true;
    return true;
}

bool Pause::resume()
{
    bool was = on;
    on = false;
    return was;
}
