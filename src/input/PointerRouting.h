// Hands each pointer position, in world units, to the play objects while the
// game is Playing: the stump's detector, the bull's detector, then the free
// end of the last rope segment.
#pragma once

// GLUT may hand over dozens of motion events between two frames: only the
// first event after a tick is charged that tick's frame time, the others come
// free, so the gesture window counts the time that really passed.
void routePointer(float x, float y);
