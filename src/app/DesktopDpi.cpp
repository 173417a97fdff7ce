/*
 * Opens a short-lived X connection of its own to the display the game will use, hands the server's
 * resource string to dpiFromResources, and closes it again.
 */
#include "app/DesktopDpi.h"

#include <X11/Xlib.h>

#include <cstring>

#include "app/WindowScale.h"

double desktopDpi(int argc, char** argv)
{
    const char* name = nullptr;  // XOpenDisplay then reads $DISPLAY
    // The last "-display NAME" pair wins; a trailing -display with no name is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "-display") == 0) {
            name = argv[i + 1];
        }
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return 0;
    }
    double dpi = dpiFromResources(XResourceManagerString(display));
    XCloseDisplay(display);
    return dpi;
}
