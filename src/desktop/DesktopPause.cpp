#include "desktop/DesktopPause.h"

#include <GL/freeglut.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "app/Handlers.h"
#include "desktop/XWindow.h"
#include "input/LiveInput.h"

namespace {
Display* keys = nullptr;  // the Pause key's own connection
KeyCode pauseKey = 0;
bool held = false;  // a held key repeats its press: only the first one counts

void onWindowStatus(int status)
{
    if (status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED) {
        liveOutOfSight();
    }
}

// What has already arrived: XPending reads the socket and asks nothing.
void readPauseKey()
{
    while (XPending(keys) > 0) {
        XEvent event;
        XNextEvent(keys, &event);
        bool ours =
            (event.type == KeyPress || event.type == KeyRelease) && event.xkey.keycode == pauseKey;
        if (ours && event.type == KeyPress && !held) {
            livePauseKey();
        }
        if (ours) {
            held = event.type == KeyPress;
        } else if (event.type == FocusOut) {
            held = false;  // its release goes to another window
        }
    }
}

void onDisplayAfterKeys()
{
    readPauseKey();
    onDisplay();
}
}

void watchForPause()
{
    glutWindowStatusFunc(onWindowStatus);
    XWindow watched = currentXWindow();
    if (!watched.valid()) {
        return;
    }
    pauseKey = XKeysymToKeycode(watched.display, XK_Pause);
    if (pauseKey == 0) {
        return;
    }
    keys = XOpenDisplay(DisplayString(watched.display));
    if (keys == nullptr) {
        return;
    }
    // Key presses go to every client that listens to the window: the key
    // reaches the game while its window has the focus (or, with no window
    // manager, the pointer), as freeglut's keys do.
    XkbSetDetectableAutoRepeat(keys, True, nullptr);
    XSelectInput(keys, watched.window, KeyPressMask | KeyReleaseMask | FocusChangeMask);
    XFlush(keys);
    glutDisplayFunc(onDisplayAfterKeys);
}
