#include "input/PointerRouting.h"

#include "app/Game.h"
#include "app/GameState.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"

void routePointer(float x, float y)
{
    if (GameState != Playing) {
        return;
    }
    // The time of the last frame drawn: every event between two frames is
    // charged the same, however long ago that frame was.
    float frameTime = static_cast<float>(Game::instance().getFrameTime());
    currentStump->detector->onPointer(x, y, frameTime);
    currentBull->detector->onPointer(x, y, frameTime);
    // After the detectors, so a rope tied by this very motion follows it too.
    if (RopeSegment* segment = ropes.lastSegment()) {
        segment->setFreeEnd(x, y);
    }
}
