// The stump the rope is tied to: stands still, animates, and ties a new rope
// to itself when circled while there is none. One per level: currentStump.
// Its drawing is in play/StumpDrawing.cpp.
#pragma once

#include <memory>

#include "play/LassoDetector.h"
#include "play/Lassoable.h"

class Stump : public Lassoable {
public:
    static Stump* spawn();  // at a random whole-number point of the field; caller owns it

    Stump(float x, float y);
    ~Stump() override;

    void draw(float frameTime);     // advances the animation and draws
    void animate(float frameTime);  // at most one frame change per call
    void onCircled() override;
    Point hitPoint() override;

    float x;
    float y;
    float frameInterval;  // seconds each animation frame shows
    float frameTimer;     // seconds since the frame last changed
    int frameIndex;       // 0 to 4
    std::unique_ptr<LassoDetector> detector;
};

extern Stump* currentStump;
