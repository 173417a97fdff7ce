#include "desktop/WindowManager.h"

#include <X11/Xatom.h>

#include <vector>

#include "desktop/XErrors.h"

namespace {
// The values of a format-32 property of `type` (none when it is missing, of
// another type, or the window has gone).
std::vector<unsigned long> property(Display* display, Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XErrorTrap trap(display);
    int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024,
                                    False, type, &actualType, &format, &count, &left, &data);
    if (status == Success && data != nullptr && actualType == type && format == 32) {
        // Xlib hands format-32 data over as longs.
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// The window the root's _NET_SUPPORTING_WM_CHECK names, or None.
Window namedCheckWindow(Display* display)
{
    std::vector<unsigned long> named =
        property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return named.size() == 1 ? named[0] : None;
}

// A live window manager's check window names itself; a dead one's is gone,
// or its id has gone to another client's window.
bool namesItself(Display* display, Window check)
{
    std::vector<unsigned long> own =
        property(display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return own.size() == 1 && own[0] == check;
}
}

bool windowManagerRuns(Display* display)
{
    Window check = namedCheckWindow(display);
    return check != None && namesItself(display, check);
}

bool windowManagerSupports(Display* display, const char* name)
{
    if (!windowManagerRuns(display)) {
        return false;
    }
    Atom wanted = XInternAtom(display, name, False);
    for (unsigned long atom :
         property(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM)) {
        if (atom == wanted) {
            return true;
        }
    }
    return false;
}

ScreenRect workArea(Display* display)
{
    ScreenRect area;
    area.width = DisplayWidth(display, DefaultScreen(display));
    area.height = DisplayHeight(display, DefaultScreen(display));
    if (!windowManagerRuns(display)) {
        return area;
    }
    Window root = DefaultRootWindow(display);
    std::vector<unsigned long> areas = property(display, root, "_NET_WORKAREA", XA_CARDINAL);
    std::vector<unsigned long> desktop =
        property(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    unsigned long index = desktop.size() == 1 ? desktop[0] : 0;
    if (areas.size() < 4 * (index + 1)) {
        index = 0;
    }
    if (areas.size() < 4) {
        return area;
    }
    // Cardinals come as unsigned longs; a sane area lies on the screen.
    long x = static_cast<long>(areas[4 * index]);
    long y = static_cast<long>(areas[4 * index + 1]);
    long width = static_cast<long>(areas[4 * index + 2]);
    long height = static_cast<long>(areas[4 * index + 3]);
    if (x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= area.width
        && y + height <= area.height) {
        area = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                static_cast<int>(height)};
    }
    return area;
}

void forgetDeadWindowManager(Display* display)
{
    // Held still meanwhile: a window manager starting now must not lose the
    // check it has just set.
    XGrabServer(display);
    Window check = namedCheckWindow(display);
    if (check != None && !namesItself(display, check)) {
        XDeleteProperty(display, DefaultRootWindow(display),
                        XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    }
    XUngrabServer(display);
    XSync(display, False);
}
