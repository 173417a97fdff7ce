// Hands each pointer position, in world units, to the play objects while the
// game is Playing and not paused: the stump's detector, the bull's detector,
// then the free end of the last rope segment. Each event costs the detectors
// what gestureCharge (play/GestureCharge) charges it.
#pragma once

void routePointer(float x, float y);

// The game's pause begins or ends: a circle is drawn while the game runs,
// so both detectors forget the sides they have seen. The first pointer event
// after a resume only places the pointer (gamePause.placePointer): it moves
// the rope's free end and crosses no side.
void forgetGestures();
