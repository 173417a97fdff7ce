// Hands each pointer position, in world units, to the play objects while the
// game is Playing: the stump's detector, the bull's detector, then the free
// end of the last rope segment.
#pragma once

#include <cstdint>

void routePointer(float x, float y);

// The frame (Game::frameCount) whose time the detectors have already been
// charged. GLUT may hand over dozens of motion events between two frames;
// only the first of them is charged the frame's time, so the gesture window
// counts the time that really passed.
extern uint64_t chargedFrame;
