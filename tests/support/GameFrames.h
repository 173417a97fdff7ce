// Whole frames of the game on a clock the test sets, so that every frame
// has the frame time the test chooses, however busy the machine is.
#pragma once

#include <cstdint>

// From now on Game's tick reads nowMs, until the next call or displayFrames.
void useTestClock(int32_t nowMs);

// Moves the test clock on by everyMs and displays a frame, count times.
void displayFrames(int count, int32_t everyMs);
