// Whole frames of the game on the real clock, for tests that let it run.
#pragma once

// Frames come faster than GLUT's millisecond clock: each waits for the clock
// to move on by 2 ms before Game::display, so every frame has a frame time
// above zero.
void displayFrames(int count);
