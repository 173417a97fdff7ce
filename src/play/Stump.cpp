#include "play/Stump.h"

#include <cstdlib>

#include "play/FieldPoints.h"
#include "play/FrameAnimation.h"
#include "play/Rope.h"

Stump* currentStump = nullptr;

namespace {
const int frameCount = 5;
// Draws of k up to this are drawn again: k = 20 would be exactly 0.05 s. The
// test is on the whole number so no float rounding of k / 400 can let it by.
const int slowestRejectedDraw = 20;
}

Stump* Stump::spawn()
{
    // Two separate statements: the first draw is y, the second x.
    float y = randomFieldY();
    float x = randomFieldX();
    return new Stump(x, y);
}

Stump::Stump(float x, float y) : x(x), y(y), frameInterval(0), frameTimer(0), frameIndex(0)
{
    int k = rand() % 100;
    while (k <= slowestRejectedDraw) {
        k = rand() % 100;
    }
    // k * 0.01 * 0.25, computed as k / 400 in double: the nearest float to it.
    frameInterval = static_cast<float>(k / 400.0);
    frameIndex = rand() % frameCount;
    // Last, so the detector's call of hitPoint sees the finished stump.
    detector = std::make_unique<LassoDetector>(*this);
    detector->setCentre(x, y);
}

Stump::~Stump() = default;

void Stump::animate(float frameTime)
{
    advanceFrame(frameTimer, frameIndex, frameInterval, frameTime, frameCount);
}

void Stump::onCircled()
{
    // One rope at a time: circling again while it exists changes nothing.
    if (ropes.lastSegment() == nullptr) {
        ropes.addSegment(this);
    }
}

Point Stump::hitPoint()
{
    return {x, y};
}
