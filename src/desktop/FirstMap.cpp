#include "desktop/FirstMap.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {
void (*pending)() = nullptr;

using MapFunction = int (*)(Display*, Window);

MapFunction xlibMap()
{
    static MapFunction map = reinterpret_cast<MapFunction>(dlsym(RTLD_NEXT, "XMapWindow"));
    return map;
}
}

void prepareFirstMap(void (*prepare)())
{
    pending = prepare;
}

// Xlib's XMapWindow, as freeglut calls it (the link exports this one, so a
// shared library's call finds it first); every other map passes straight on.
extern "C" int XMapWindow(Display* display, Window window)
{
    if (pending == nullptr) {
        return xlibMap()(display, window);
    }
    void (*prepare)() = pending;
    pending = nullptr;
    prepare();
    int result = xlibMap()(display, window);
    // What freeglut waits for, at the head of its queue: the window is
    // drawn into at once, and the window manager shows it when it can.
    XEvent mapped = {};
    mapped.xmap.type = MapNotify;
    mapped.xmap.display = display;
    mapped.xmap.event = window;
    mapped.xmap.window = window;
    XPutBackEvent(display, &mapped);
    return result;
}
