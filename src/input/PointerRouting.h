// Hands each pointer position, in world units, to the play objects while the
// game is Playing: the stump's detector, the bull's detector, then the free
// end of the last rope segment.
#pragma once

// Each event is charged what gestureCharge (input/GestureCharge) says: the
// time that passed since the last charged event, so the gesture window
// counts real time however the mouse and the frames keep pace. Nothing is
// fed while the game is paused.
void routePointer(float x, float y);
