/*
 * Sends X errors to the innermost live XErrorTrap instead of ending the process. Traps nest
 * through their outer links, and each syncs when it is set and when it ends, so a trap sees only
 * errors from its own requests.
 */
#include "desktop/XErrors.h"

namespace {
XErrorTrap* innermost = nullptr;

int onXError(Display*, XErrorEvent*)
{
    if (innermost != nullptr) {
        innermost->caught = true;
    }
    // Xlib ignores this return value, so a trap is the only record of an error.
    return 0;
}
}

void keepXErrorsQuiet()
{
    XSetErrorHandler(onXError);
}

XErrorTrap::XErrorTrap(Display* display) : display(display), outer(innermost)
{
    XSync(display, False);
    innermost = this;
}

XErrorTrap::~XErrorTrap()
{
    XSync(display, False);
    innermost = outer;
}

bool XErrorTrap::failed()
{
    XSync(display, False);
    return caught;
}
