// Fullscreen on the X display: the desktop's side of app/WindowMode.h,
// through the window manager's EWMH state when there is one.
#include "app/WindowMode.h"

#include <GL/freeglut.h>
#include <X11/Xatom.h>

#include "desktop/WindowManager.h"
#include "desktop/XWindow.h"
#include "gfx/Camera.h"

namespace {
// Set while the player's key (or --fullscreen) holds the window fullscreen;
// a window manager's own fullscreen shows in the window's state instead.
bool asked = false;
bool sizeFreed = false;  // the fixed-size hints are lifted
int placeX = 100;        // where the window goes back to (without a window manager)
int placeY = 100;

bool listsAtom(Display* display, Window window, const char* property, Atom wanted)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Atom name = XInternAtom(display, property, False);
    bool found = false;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, XA_ATOM, &type, &format, &count,
                           &left, &data)
            == Success
        && data != nullptr) {
        if (type == XA_ATOM && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; ++i) {
                found = atoms[i] == wanted;
            }
        }
        XFree(data);
    }
    return found;
}

Atom fullscreenAtom(Display* display)
{
    return XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
}

// A window manager that keeps the EWMH fullscreen state. Asked each time:
// one may start or stop while the game runs.
bool managerDoesFullscreen(const XWindow& x)
{
    return windowManagerSupports(x.display, "_NET_WM_STATE_FULLSCREEN");
}

bool stateIsFullscreen(const XWindow& x)
{
    return listsAtom(x.display, x.window, "_NET_WM_STATE", fullscreenAtom(x.display));
}

// Adds (1) or removes (0) the fullscreen state, as EWMH asks a client to.
void requestFullscreenState(const XWindow& x, long action)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = action;
    event.xclient.data.l[1] = static_cast<long>(fullscreenAtom(x.display));
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(x.display, DefaultRootWindow(x.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x.display);
}

// The game draws for one size only, and a window manager that knows it
// offers no resize handles; fullscreen lifts that for as long as it lasts.
void setSizeFixed(const XWindow& x, bool fixed)
{
    if (fixed) {
        const Camera& camera = Camera::instance();
        fixWindowSize(x, camera.heldWidth, camera.heldHeight);
    } else {
        freeWindowSize(x);
    }
    XFlush(x.display);
    sizeFreed = !fixed;
}

void enter(const XWindow& x)
{
    asked = true;
    if (!sizeFreed) {
        setSizeFixed(x, false);
    }
    if (managerDoesFullscreen(x)) {
        requestFullscreenState(x, 1);
        return;
    }
    // No window manager to ask: the window covers the screen itself, as
    // freeglut's own fallback would, but from the screen's corner.
    placeX = glutGet(GLUT_WINDOW_X);
    placeY = glutGet(GLUT_WINDOW_Y);
    glutPositionWindow(0, 0);
    glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
}

void leave(const XWindow& x)
{
    asked = false;
    if (managerDoesFullscreen(x)) {
        // The window manager puts the window back where it was.
        requestFullscreenState(x, 0);
        return;
    }
    const Camera& camera = Camera::instance();
    glutReshapeWindow(camera.heldWidth, camera.heldHeight);
    glutPositionWindow(placeX, placeY);
}

void onWindowMoved(int, int)
{
    XWindow x = currentXWindow();
    if (x.valid() && !sizeFreed && stateIsFullscreen(x) && managerDoesFullscreen(x)) {
        setSizeFixed(x, false);  // the window manager then gives it the screen
    }
}
}

void followWindowManager()
{
    glutPositionFunc(onWindowMoved);
}

void toggleFullscreen()
{
    XWindow x = currentXWindow();
    if (!x.valid()) {
        return;
    }
    bool fullscreen = asked || (managerDoesFullscreen(x) && stateIsFullscreen(x));
    if (fullscreen) {
        leave(x);
    } else {
        enter(x);
    }
}

void startFullscreen()
{
    XWindow x = currentXWindow();
    if (!x.valid()) {
        return;
    }
    asked = true;
    setSizeFixed(x, false);
    if (managerDoesFullscreen(x)) {
        // The window is not mapped yet: the window manager takes the state
        // from the window as it takes the window in, and frames it so.
        Atom state = fullscreenAtom(x.display);
        XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_STATE", False),
                        XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&state), 1);
        return;
    }
    // Nobody to ask: the window covers the screen from its first showing.
    placeX = glutGet(GLUT_WINDOW_X);
    placeY = glutGet(GLUT_WINDOW_Y);
    XMoveResizeWindow(x.display, x.window, 0, 0, DisplayWidth(x.display, DefaultScreen(x.display)),
                      DisplayHeight(x.display, DefaultScreen(x.display)));
}

bool windowTooLarge(int width, int height)
{
    const Camera& camera = Camera::instance();
    int screenWidth = glutGet(GLUT_SCREEN_WIDTH);
    int screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    // On a screen smaller than 800 x 600 the held size itself is larger.
    return (width > screenWidth && width > camera.heldWidth)
           || (height > screenHeight && height > camera.heldHeight);
}

bool windowFillsScreen(int width, int height)
{
    XWindow x = currentXWindow();
    if (!x.valid()) {
        return asked;
    }
    const Camera& camera = Camera::instance();
    bool heldSize = width == camera.heldWidth && height == camera.heldHeight;
    bool managed = managerDoesFullscreen(x);
    bool byManager = managed && stateIsFullscreen(x);
    if (asked && managed && !byManager && heldSize) {
        asked = false;  // the window manager's own key took it out of fullscreen
    }
    bool fills = asked || byManager;
    if (!fills && sizeFreed && heldSize) {
        setSizeFixed(x, true);
    }
    return fills;
}
