// Which screen the game is on, how many bulls have been roped, and the
// progression events the bull reports. Globals of the shell: the input
// handlers, the frame and the level banner all read them.
#pragma once

#include <cstdint>

enum Screen {
    Title = 0,
    Instructions = 1,
    Playing = 2,
    LevelComplete = 3,
    GameOver = 4,
};

enum GameEvent {
    BullRoped = 0,
    BullEscaped = 1,
};

extern int GameState;       // one of Screen
extern int32_t ropedCount;  // bulls roped since the program started; never lowered

// A mouse button press on the title or instructions screen moves on to the
// next screen and is consumed (returns true); on any other screen it is not.
bool switchScreenOnPress();

// Any mouse button event after the game is over ends the program.
void checkGameOverClick();
