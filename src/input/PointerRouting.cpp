#include "input/PointerRouting.h"

#include <cstdint>

#include "app/Game.h"
#include "app/GameState.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"

namespace {
// The tick (Game::tickCount) whose frame time the detectors have already been charged.
uint64_t chargedTick = 0;
}

void routePointer(float x, float y)
{
    if (GameState != Playing) {
        return;
    }
    // The last frame's time, charged once: the first event after a frame
    // pays for it, the others before the next frame come free.
    const Game& game = Game::instance();
    float frameTime = 0.0f;
    if (chargedTick != game.tickCount) {
        frameTime = static_cast<float>(game.getFrameTime());
        chargedTick = game.tickCount;
    }
    currentStump->detector->onPointer(x, y, frameTime);
    currentBull->detector->onPointer(x, y, frameTime);
    // After the detectors, so a rope tied by this very motion follows it too.
    if (RopeSegment* segment = ropes.lastSegment()) {
        segment->setFreeEnd(x, y);
    }
}
