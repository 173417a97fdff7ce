// What each pointer event costs the gesture windows: the time that really
// passed since the last event that paid, counted in the game's frame times.
// A mouse that reports slower than the game draws would otherwise pay one
// short frame for several. Capped, so an event after the pointer rested
// costs no more than about a frame. One global record: the frame adds its
// time, the pointer routing takes the charge.
#pragma once

// An event after a rest pays at most this much, or the last frame if longer.
const double restingCharge = 1.0 / 30.0;

struct GestureCharge {
    double owed = 0.0;       // frame time of the frames since the last charged event
    double lastFrame = 0.0;  // the latest frame's time

    // Every frame that passes for the game; a paused frame is never added.
    void addFrame(double frameTime);

    // The charge of one pointer event; the next event in the same frame
    // pays nothing.
    float take();
};

extern GestureCharge gestureCharge;
