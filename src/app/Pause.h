// Play held still: while paused no time passes for the game (the bull, its
// dash, the banner, the flicker and the gesture windows stand still) and the
// pointer feeds nothing. Only play and the level banner can be paused; P, the
// Pause key, or the window or page going out of sight pause, and P or a
// click resume. One global record, read by the frame and the input handlers.
#pragma once

struct Pause {
    bool on = false;
    // Set by a resume: the next pointer event only places the pointer, and
    // crosses no side of a gesture, wherever it went while paused.
    bool placePointer = false;
    // The last pointer was a finger (the page tells): the way on is a tap.
    bool byTouch = false;

    // Pauses if the screen allows it (play or the level banner).
    void pauseOn(int screen);
    // True if it was paused.
    bool resume();
};

extern Pause gamePause;
