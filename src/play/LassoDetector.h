// Recognises the circling gesture round one object: within one window (0.2 s
// at the standard timing, play/TimingSetting) the pointer must be seen left of,
// right of, below and above the object's centre, each time inside the band
// through the centre. Owned by its stump or bull; fed every pointer motion
// while Playing.
#pragma once

#include "play/Lassoable.h"

class LassoDetector {
public:
    explicit LassoDetector(Lassoable& owner);

    void setCentre(float x, float y);
    void onPointer(float x, float y, float frameTime);
    // The game paused or resumed: a side seen before does not count after.
    void forgetSides();

    bool sawLeft;
    bool sawRight;
    bool sawBelow;
    bool sawAbove;
    float leftX;   // pointer x when sawLeft was set
    float rightX;  // pointer x when sawRight was set
    float belowY;  // pointer y when sawBelow was set
    float aboveY;  // pointer y when sawAbove was set
    float centreX;
    float centreY;
    float radius;    // half-width of the bands and of the dead square, world units
    float timeLeft;  // seconds left in the current gesture window
    Lassoable& owner;
};
