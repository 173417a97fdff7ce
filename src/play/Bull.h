// The bull: dashes between random points, each dash faster than the last;
// at escape speed it runs off the field and the game is over. Circled while
// a rope is tied to the stump, it is roped and the level is complete.
// One per level: currentBull. Its drawing is in play/BullDrawing.cpp.
#pragma once

#include <memory>

#include "play/LassoDetector.h"
#include "play/Lassoable.h"

class Bull : public Lassoable {
public:
    static Bull* spawn();  // at a random whole-number point of the field; caller owns it

    Bull(float x, float y);
    ~Bull() override;

    void update(float frameTime);
    void draw(float frameTime);
    void onCircled() override;
    Point hitPoint() override;
    void planDash();                // ends the current dash and plans the next
    void moveAlongDash(float f);    // to fraction f of the way from start to target
    void animate(float frameTime);  // body frames: at most one change per call
    void swingLegs();               // one degree per drawn frame

    float swingA;  // degrees, first and third legs
    float swingB;  // degrees, second and fourth legs
    bool swingAUp;
    bool swingBUp;
    bool facingLeft;  // the current dash heads towards smaller x
    bool roped;
    bool active;    // still moves and reports; false once the escape is reported
    bool escaping;  // the current dash is the escape dash
    float x;
    float y;
    float frameInterval;  // seconds each body frame shows
    float frameTimer;
    int frameIndex;  // 0 to 5
    std::unique_ptr<LassoDetector> detector;
    float targetX;
    float targetY;
    float startX;
    float startY;
    float dashDuration;  // seconds
    float speed;         // world units per second
    float dashTimer;     // seconds since the dash began
};

extern Bull* currentBull;
