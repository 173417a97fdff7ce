// Tells the desktop whose window this is: the class that ties it to the
// desktop entry, the icon that docks and task switchers show, the process
// and machine it belongs to, and a size fixed at what the game accepts.
// X11 only; called once by the entry point, right after the window exists.
#pragma once

// Works on the window of the current GLX context; does nothing without one.
void setWindowIdentity(int width, int height);
