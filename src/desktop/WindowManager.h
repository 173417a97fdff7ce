// What the running window manager offers, read from the root window's EWMH
// properties, and only while the window manager that set them is alive: one
// that has exited leaves its _NET_SUPPORTING_WM_CHECK (and perhaps more)
// behind, naming a window that no longer exists. Desktop only.
#pragma once

#include <X11/Xlib.h>

#include "app/WindowScale.h"

// A window manager is running that names itself on the root window.
bool windowManagerRuns(Display* display);

// The running window manager lists the atom `name` in _NET_SUPPORTED.
bool windowManagerSupports(Display* display, const char* name);

// The part of the screen that windows may take: the current desktop's
// _NET_WORKAREA where a running window manager gives one, else the screen.
ScreenRect workArea(Display* display);

// Removes a dead window manager's _NET_SUPPORTING_WM_CHECK from the root
// window: freeglut reads the window it names without checking that it
// exists, and the X error would end the game before its window opens. A
// window manager sets its own afresh when it starts.
void forgetDeadWindowManager(Display* display);
