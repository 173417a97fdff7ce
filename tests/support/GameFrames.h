// Whole frames of the game on a clock the test sets, so that every frame
// has the frame time the test chooses, however busy the machine is.
#pragma once

#include <cstdint>

// Opens the game's window and runs the game's start-up, once per process.
void startGame();

// For tests that read the game and never its pixels: the window shrinks to
// 80x60, sparing the software rasterizer most of each frame's fill, while the
// camera keeps the 800x600 window that window pixels are written for.
void shrinkWindowUnderTheCamera();

// From now on Game's tick reads nowMs, until the next call or displayFrames.
void useTestClock(int32_t nowMs);

// The test clock at nowMs, and no time passed since Game's last tick.
void restartTestClock(int32_t nowMs);

// Moves the test clock on by everyMs and displays a frame, count times.
void displayFrames(int count, int32_t everyMs);
