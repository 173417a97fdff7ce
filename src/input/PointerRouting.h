// Hands each pointer position, in world units, to the play objects while the
// game is Playing and not paused: the stump's detector, the bull's detector,
// then the free end of the last rope segment. Each event costs the detectors
// what gestureCharge (play/GestureCharge) charges it.
#pragma once

void routePointer(float x, float y);
