/*
 * Passes the pointer to the current stump's and bull's detectors, then to the rope's free end;
 * both currentStump and currentBull are dereferenced unchecked, so they must exist whenever play
 * runs.
 */
#include "input/PointerRouting.h"

#include "app/GameState.h"
#include "app/Pause.h"
#include "play/Bull.h"
#include "play/GestureCharge.h"
#include "play/Rope.h"
#include "play/Stump.h"

void routePointer(float x, float y)
{
    if (GameState != Playing || gamePause.on) {
        return;
    }
    // Taken before the placing check, so the time owed at a resume is spent and never reaches the
    // detectors.
    float frameTime = gestureCharge.take();
    if (gamePause.placePointer) {
        gamePause.placePointer = false;
    } else {
        currentStump->detector->onPointer(x, y, frameTime);
        currentBull->detector->onPointer(x, y, frameTime);
    }
    // After the detectors, so a rope tied by this very motion follows it too.
    if (RopeSegment* segment = ropes.lastSegment()) {
        segment->setFreeEnd(x, y);
    }
}

void forgetGestures()
{
    currentStump->detector->forgetSides();
    currentBull->detector->forgetSides();
}
