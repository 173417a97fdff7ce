// The game's one window on the X display, as the desktop's X11 parts reach
// it: the window of the current GLX context, which freeglut made, and the
// size hints that hold it at the one size the game draws for. Use once the
// window exists.
#pragma once

#include <X11/Xlib.h>

struct XWindow {
    Display* display = nullptr;
    Window window = 0;

    bool valid() const;  // false without a current context
};

XWindow currentXWindow();

// A window manager that knows the size is fixed offers no maximise and no
// resize handles. GLUT's other hints are kept; neither call flushes.
void fixWindowSize(const XWindow& x, int width, int height);
void freeWindowSize(const XWindow& x);  // for fullscreen, for as long as it lasts
