#include "desktop/DesktopPause.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>

#include "desktop/XWindow.h"
#include "input/LiveInput.h"

namespace {
// How often the Pause key is looked at: quick enough for a key press.
const unsigned int pollMs = 30;

XWindow watched;
KeyCode pauseKey = 0;
bool wasDown = false;

void onWindowStatus(int status)
{
    if (status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED) {
        liveOutOfSight();
    }
}

// The key counts only for the window the player is using: it holds the
// focus, or, with no window manager, the focus follows the pointer into it.
bool windowHasFocus()
{
    Window focus;
    int revert;
    XGetInputFocus(watched.display, &focus, &revert);
    if (focus == watched.window) {
        return true;
    }
    if (focus != PointerRoot) {
        return false;
    }
    Window root, child;
    int rootX, rootY, x, y;
    unsigned int mask;
    return XQueryPointer(watched.display, watched.window, &root, &child, &rootX, &rootY, &x, &y,
                         &mask)
           && x >= 0 && y >= 0 && x < glutGet(GLUT_WINDOW_WIDTH) && y < glutGet(GLUT_WINDOW_HEIGHT);
}

void pollPauseKey(int)
{
    char keys[32];
    XQueryKeymap(watched.display, keys);
    bool down = (keys[pauseKey / 8] >> (pauseKey % 8)) & 1;
    if (down && !wasDown && windowHasFocus()) {
        livePauseKey();
    }
    wasDown = down;
    glutTimerFunc(pollMs, pollPauseKey, 0);
}
}

void watchForPause()
{
    glutWindowStatusFunc(onWindowStatus);
    watched = currentXWindow();
    if (watched.valid()) {
        pauseKey = XKeysymToKeycode(watched.display, XK_Pause);
    }
    if (pauseKey != 0) {
        glutTimerFunc(pollMs, pollPauseKey, 0);
    }
}
