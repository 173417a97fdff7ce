// The moment the game's window is first shown. freeglut maps the window as
// glutCreateWindow makes it, then waits until the X server reports it mapped,
// which under a window manager is when the window manager has framed it.
// Two things belong before that map: the window's identity and, for
// --fullscreen, its fullscreen state, since a window manager reads both only
// as a window leaves the withdrawn state; and the game owes no window manager
// a wait before its first frame (a busy or stopped one would hold it). The
// program takes freeglut's call to XMapWindow for both. Desktop program only.
#pragma once

// Before glutCreateWindow: `prepare` runs once, on the new window with its
// GL context current, just before the window is first mapped; freeglut then
// goes on without waiting for the map to be reported.
void prepareFirstMap(void (*prepare)());
