// The window's handlers, registered with GLUT in the game's fixed order by the
// desktop's entry point. Call once, after the window exists and before the
// game's start-up. The page registers none: its own frame loop and canvas
// call the two below, and its input reaches the same input handlers
// (web/WebMain.cpp).
#pragma once

void registerHandlers();
void onReshape(int width, int height);  // the window's new size, in pixels
void onDisplay();                       // one frame: the letterbox bars, then the game
