// The overlay drawn last in every frame of play: after a roped bull it shows
// the next level number for 1.5 s and then sets up the next level; after an
// escape it shows "game over" and the tally. One global record, levelBanner.
// The timing is here (app/LevelBanner.cpp); the lettering in
// app/LevelBannerDrawing.cpp.
#pragma once

struct LevelBanner {
    float timer = 0.0f;  // seconds of frame time since the last reset

    void resetTimer();
    void onFrame(float frameTime);  // after the world is drawn, before the swap
    // Adds the frame time and starts the next level once the banner has shown
    // long enough. Returns the screen whose lettering this frame shows: the
    // level banner still shows in the frame that starts the next level.
    int advance(float frameTime);
    void draw(int screen);  // the lettering of that screen, if it has any
};

extern LevelBanner levelBanner;
