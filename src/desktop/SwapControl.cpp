/*
 * Turns off the wait for the display's refresh on the game's window by asking for a swap interval
 * of 0. It uses whichever GLX swap-control extension the screen lists, checking the EXT one first.
 */
#include "desktop/SwapControl.h"

#include <GL/glx.h>

#include <cstring>

#include "desktop/XWindow.h"

namespace {
bool listsExtension(const char* extensions, const char* name)
{
    if (extensions == nullptr) {
        return false;
    }
    size_t length = strlen(name);
    // strstr alone would also match a name that begins a longer one, so a hit counts only when a
    // space or the string's start and end bound it. For example, in "GLX_EXT_swap_control_tear
    // GLX_EXT_swap_control", the search for GLX_EXT_swap_control skips the first hit and accepts
    // the second.
    for (const char* at = strstr(extensions, name); at != nullptr; at = strstr(at + 1, name)) {
        bool startsWord = at == extensions || at[-1] == ' ';
        bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}
}

void disableSwapWait()
{
    XWindow x = currentXWindow();
    if (!x.valid()) {
        return;
    }
    const char* extensions = glXQueryExtensionsString(x.display, DefaultScreen(x.display));
    // The SGI variant is never used: it rejects an interval of 0.
    if (listsExtension(extensions, "GLX_EXT_swap_control")) {
        typedef void (*SwapIntervalExt)(Display*, GLXDrawable, int);
        auto setInterval = reinterpret_cast<SwapIntervalExt>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (setInterval != nullptr) {
            setInterval(x.display, x.window, 0);
        }
    } else if (listsExtension(extensions, "GLX_MESA_swap_control")) {
        typedef int (*SwapIntervalMesa)(unsigned int);
        auto setInterval = reinterpret_cast<SwapIntervalMesa>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (setInterval != nullptr) {
            setInterval(0);
        }
    }
}
