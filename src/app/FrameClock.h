// The arithmetic of the frame clock, without GL: the frame time one tick
// hands to the world, from the previous and the current millisecond reading.
// Game's tick uses it; the clear that follows a stall stays with Game.
#pragma once

#include <cstdint>

// A single step never exceeds this, so a stall (start-up, a dragged window)
// cannot throw the bull or the gesture window far ahead.
const double maxFrameTime = 0.12;

struct FrameStep {
    double frameTime;  // seconds, 0 to maxFrameTime
    bool stalled;      // more time passed than one step may hand on
};

// The counter may wrap between the readings: the difference is taken unsigned.
FrameStep frameStep(int32_t lastMs, int32_t nowMs);
