// The command line's --record, --replay, --fast and --trace. Read before any
// window opens, so that a recording that cannot be replayed, or a file that
// cannot be written, stops the run at once in one line; started once the
// window's size is known, just before the game's start-up.
#pragma once

#include "app/Options.h"

// -1 when the run goes on; else the status to exit with (the reason told on
// stderr).
int readRunOptions(const CommandLine& options);

// After the window opens: a recording's first line (its size is the
// window's now), or a replay's choices in place of the player's.
void startRunOptions();

// A replay takes its choices from the recording and keeps none of the
// player's: the settings and best scores are not even read.
bool replayAsked();
