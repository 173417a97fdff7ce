// The desktop's ways to pause besides P: the window iconified or hidden
// (freeglut's window status), and the Pause key, which freeglut does not
// pass on, read from the X keyboard while the window has the focus. X11
// only; the browser page has its own (web/pause.js). Call once, after the
// window exists.
#pragma once

void watchForPause();
