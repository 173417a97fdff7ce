// The X server's complaints, kept from the player: Xlib's own handler ends
// the program with a raw report of the failed request. A window that has
// gone (a window manager's, between two requests) is nothing to report, and
// no refused request is a reason to stop playing. Code that must know
// whether its requests went through traps their errors. Desktop only; the
// game's one thread makes every X request.
#pragma once

#include <X11/Xlib.h>

// Once, before the first connection is opened; every connection of the
// process shares the handler.
void keepXErrorsQuiet();

// Catches the errors of the requests made on `display` while it is alive.
// The constructor syncs, so that nothing earlier counts.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Syncs, then tells whether any request since the trap was set failed.
    bool failed();

    bool caught = false;

private:
    Display* display;
    XErrorTrap* outer;
};
