// The driver of the whole program: the frame clock, the one-time start-up and
// every frame. One instance, reached through instance(); only the GLUT thread
// touches it.
#pragma once

#include <cstdint>

#include "app/GameState.h"

class Game {
public:
    static Game& instance();

    void tick();                 // reads the clock; once at the start of every frame
    void tickAt(int32_t nowMs);  // the tick itself, for a given clock reading
    double getFrameTime() const;
    void startUp();  // once, before the main loop
    void update();   // advances the world by one frame
    void display();  // one whole frame, swap included
    // P, the Pause key, a hidden window or page; only in play and the banner.
    void pausePlay();
    void resumePlay();  // P again or a click

    // The bull reports its progression here; uses no field of the game, and
    // is defined beside the screen switch (app/GameState.cpp), free of GL.
    static void notify(int event);

    int32_t lastTimeMs;     // the clock's milliseconds at the previous tick
    int32_t currentTimeMs;  // the clock's milliseconds read by the current tick
    double frameTime;       // seconds between the last two ticks, at most 0.12
    // Where the tick reads the time: the game's clock (app/RunClock: GLUT's
    // elapsed milliseconds, or a replay's), or a clock that a test sets.
    int32_t (*readClockMs)();
    bool running;  // set as the last step of start-up; the world moves only then

private:
    Game();
    void playFrame();  // the world moved and drawn, on every screen after the instructions
};
