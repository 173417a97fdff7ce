// The window's handlers, registered with GLUT in the game's fixed order by the
// desktop's entry point: the display, the idle, and the live input
// (input/LiveInput), which records it or holds it back in a replay. Call
// once, after the window exists and before the game's start-up. The page
// registers none: its own frame loop calls onDisplay, and its input reaches
// the same live input (web/WebMain.cpp).
#pragma once

void registerHandlers();
void onReshape(int width, int height);  // the window's new size, in pixels
// One frame: in a replay the recorded input before it, then the letterbox
// bars and the game's frame, then its trace line and its recording.
void onDisplay();
