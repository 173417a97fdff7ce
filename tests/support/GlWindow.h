// A real GLUT window with a current GL context for tests that draw, made the
// way the game makes its own. Needs an X display (the test script starts Xvfb).
#pragma once

// Creates the window once per process; later calls only make sure the
// camera has been set up. The working directory becomes the game's data/.
void openGameWindow();

// Lets GLUT deliver pending window events (reshape, expose), after a short
// pause for the X server.
void pumpEvents();

// Pumps events until the window has this size, or for at most 50 rounds
// (the caller checks the size it got).
void waitForWindowSize(int width, int height);

// Asks for this window size and waits for it (as above); the back buffer
// has the new size afterwards.
void resizeWindowTo(int width, int height);
