/*
 * Holds a size limit for the game's window and answers XGetGeometry in Xlib's place. Every call
 * goes on to Xlib's own function, and only the width and height reported for the recorded window
 * are lowered to the limit. capDrawableSize records whichever window is current when it runs, so
 * it must come after the window exists.
 */
#include "desktop/DrawableSize.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include "desktop/XWindow.h"

namespace {
Window capped = 0;
unsigned int largestWidth = 0;
unsigned int largestHeight = 0;

using GeometryFunction = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*,
                                    unsigned int*, unsigned int*, unsigned int*);
}

void capDrawableSize(int width, int height)
{
    capped = currentXWindow().window;
    largestWidth = static_cast<unsigned int>(width);
    largestHeight = static_cast<unsigned int>(height);
}

// Xlib's XGetGeometry, as Mesa calls it (the link exports this one, so a
// shared library's call finds it first).
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned int* width, unsigned int* height, unsigned int* border,
                               unsigned int* depth)
{
    static GeometryFunction xlibGeometry =
        reinterpret_cast<GeometryFunction>(dlsym(RTLD_NEXT, "XGetGeometry"));
    Status status = xlibGeometry(display, drawable, root, x, y, width, height, border, depth);
    // A failed call (status 0) is passed back untouched, and until capDrawableSize has recorded a
    // window, capped stays 0 and nothing is changed.
    if (status != 0 && capped != 0 && drawable == capped) {
        *width = *width < largestWidth ? *width : largestWidth;
        *height = *height < largestHeight ? *height : largestHeight;
    }
    return status;
}
