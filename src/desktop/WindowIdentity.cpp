/*
 * Gives the game's window what a window manager reads to name, size and picture it: the class
 * hint, a fixed size, the owning machine and pid, and the embedded PNG icons packed into
 * _NET_WM_ICON. setWindowIdentity does nothing when there is no current X window. An icon file
 * that fails to decode is skipped, and when none decodes, the icon property is not set at all.
 */
#include "desktop/WindowIdentity.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "desktop/WindowIconFiles.h"
#include "desktop/XWindow.h"
#include "gfx/PngDecoder.h"

namespace {
// _NET_WM_ICON holds, for each size, its width, its height and its pixels as
// non-premultiplied ARGB, row by row. Xlib takes format-32 data as longs.
std::vector<unsigned long> iconCardinals()
{
    std::vector<unsigned long> cardinals;
    for (int i = 0; i < windowIconFileCount; ++i) {
        Picture picture;
        if (!decodePng(windowIconFiles[i].bytes, windowIconFiles[i].size, picture)) {
            continue;
        }
        cardinals.push_back(picture.width);
        cardinals.push_back(picture.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const unsigned char* rgba = picture.pixel(x, y);
                // A picture without an alpha channel is treated as fully opaque.
                unsigned long alpha = picture.hasAlpha() ? rgba[3] : 255;
                // Alpha goes in the top byte, then red, green and blue: a pixel of 255,128,0 with
                // alpha 255 gives 0xFFFF8000.
                cardinals.push_back(alpha << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2]);
            }
        }
    }
    return cardinals;
}

void setCardinals(Display* display, Window window, const char* name, const unsigned long* values,
                  int count)
{
    Atom property = XInternAtom(display, name, False);
    // count is the number of 32-bit items, and each one is passed as one long.
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

// The pid means something only together with the machine it runs on.
void setOwner(Display* display, Window window)
{
    char host[HOST_NAME_MAX + 1] = {};
    // One byte is held back from gethostname, so the zeroed array keeps a terminating NUL even
    // when the name is cut short.
    if (gethostname(host, sizeof host - 1) == 0) {
        char* names[] = {host};
        XTextProperty text;
        if (XStringListToTextProperty(names, 1, &text) != 0) {
            XSetWMClientMachine(display, window, &text);
            XFree(text.value);
        }
    }
    unsigned long pid = getpid();
    setCardinals(display, window, "_NET_WM_PID", &pid, 1);
}
}

void setWindowIdentity(int width, int height)
{
    XWindow x = currentXWindow();
    if (!x.valid()) {
        return;
    }

    char instanceName[] = "stampedo";
    char className[] = "Stampedo";  // the desktop entry's StartupWMClass
    XClassHint classHint = {instanceName, className};
    XSetClassHint(x.display, x.window, &classHint);

    fixWindowSize(x, width, height);  // no maximise, no resize handles

    setOwner(x.display, x.window);
    std::vector<unsigned long> icon = iconCardinals();
    if (!icon.empty()) {
        setCardinals(x.display, x.window, "_NET_WM_ICON", icon.data(),
                     static_cast<int>(icon.size()));
    }
}
