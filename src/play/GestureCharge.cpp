/*
 * Holds the single global charge that frames fill and pointer events drain.
 */
#include "play/GestureCharge.h"

#include <algorithm>

GestureCharge gestureCharge;

void GestureCharge::addFrame(double frameTime)
{
    owed += frameTime;
    lastFrame = frameTime;
}

float GestureCharge::take()
{
    // Owed 0.1 s and last frame 0.016 s: the cap is 1/30 s, so the event pays about 0.033 s.
    double charge = std::min(owed, std::max(lastFrame, restingCharge));
    owed = 0.0;
    return static_cast<float>(charge);
}
