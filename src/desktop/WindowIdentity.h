// Tells the desktop whose window this is: the class that ties it to the
// desktop entry, the icon that docks and task switchers show, the process
// and machine it belongs to, and a size fixed at what the game accepts.
// X11 only; called once, before the window is first shown (desktop/FirstMap):
// a window manager reads the class only as a window leaves the withdrawn
// state.
#pragma once

// Works on the window of the current GLX context; does nothing without one.
void setWindowIdentity(int width, int height);
