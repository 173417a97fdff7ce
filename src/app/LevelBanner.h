// The overlay drawn last in every frame of play: after a roped bull it shows
// the next level number for 1.5 s and then sets up the next level; after an
// escape it shows "game over" and the tally. One global record, levelBanner.
#pragma once

struct LevelBanner {
    float timer = 0.0f;  // seconds of frame time since the last reset

    void resetTimer();
    void onFrame(float frameTime);  // after the world is drawn, before the swap
};

extern LevelBanner levelBanner;
