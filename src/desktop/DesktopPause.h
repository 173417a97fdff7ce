// The desktop's ways to pause besides P: the window iconified or hidden
// (freeglut's window status), and the Pause key, which freeglut does not
// pass on. The key is read as the X server reports it, on a connection of
// its own that listens to the game's window for that key alone; its queue
// is looked at once a frame, without asking the server anything. X11 only;
// the browser page has its own (web/pause.js). Call once, after the window
// exists and its handlers are registered.
#pragma once

void watchForPause();
