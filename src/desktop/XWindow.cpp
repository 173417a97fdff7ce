/*
 * Reaches the window of the current GLX context and rewrites its window-manager size hints. A
 * fixed size sets equal minimum and maximum sizes, and freeing clears both flags. The hints
 * already on the window are read first and written back, so only these flags change.
 */
#include "desktop/XWindow.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

namespace {
// fixed: at width x height; else free of limits.
void setSizeLimits(const XWindow& x, bool fixed, int width, int height)
{
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    long supplied = 0;
    // If the read fails, the hints keep the zeroed state XAllocSizeHints gave them, and only the
    // limits are written.
    XGetWMNormalHints(x.display, x.window, hints, &supplied);
    if (fixed) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
    } else {
        hints->flags &= ~(PMinSize | PMaxSize);
    }
    XSetWMNormalHints(x.display, x.window, hints);
    XFree(hints);
}
}

bool XWindow::valid() const
{
    // Without a current context, glXGetCurrentDisplay gives null and the drawable is None.
    return display != nullptr && window != 0;
}

XWindow currentXWindow()
{
    XWindow x;
    x.display = glXGetCurrentDisplay();
    x.window = glXGetCurrentDrawable();
    return x;
}

void fixWindowSize(const XWindow& x, int width, int height)
{
    setSizeLimits(x, true, width, height);
}

void freeWindowSize(const XWindow& x)
{
    setSizeLimits(x, false, 0, 0);
}
