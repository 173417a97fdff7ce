// Hands each pointer position, in world units, to the play objects while the
// game is Playing: the stump's detector, the bull's detector, then the free
// end of the last rope segment.
#pragma once

void routePointer(float x, float y);
