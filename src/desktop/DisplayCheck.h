// What the game needs from the X display before the window opens: whether it
// can be opened at all, so that its failure is one line of the game's own,
// the desktop's scale (its Xft.dpi resource) for --scale auto and the part
// of the screen a window may take; all from one connection, which also
// clears what a window manager that has exited left in freeglut's way.
// freeglut's own errors and warnings are printed as the game's lines too.
// Desktop only: a page has no display to open.
#pragma once

#include <string>

#include "app/WindowScale.h"

struct _XDisplay;

struct DisplayCheck {
    std::string problem;  // why the display cannot be opened, for the player; "" when it can
    double dpi = 0;       // the desktop's Xft.dpi; 0 when it sets none
    ScreenRect area;      // the work area: the screen less the window manager's panels
    // The check's own connection, open until the window's is: an X server
    // whose last client leaves resets itself (or ends, started with
    // -terminate), and freeglut's connection would then find no display.
    _XDisplay* connection = nullptr;
};

// The display that freeglut will open: named by a "-display NAME" among argv,
// else by $DISPLAY.
DisplayCheck checkDisplay(int argc, char** argv);

// Once the window's own connection is open: the check's is no longer needed.
void closeDisplayCheck(DisplayCheck& check);

// Before glutInit: freeglut's messages go out as "stampedo: ..." lines, and
// its fatal errors end the game with status 1 (as freeglut's would).
void routeGlutMessages();
