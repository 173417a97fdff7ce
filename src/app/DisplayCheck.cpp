/*
 * Tries the X display before freeglut does, so that a missing one is reported in one plain line,
 * and sends freeglut's errors and warnings to stderr with the game's prefix.
 */
#include "app/DisplayCheck.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
void printGlutLine(const char* format, va_list args)
{
    char text[512];
    // Messages longer than 511 characters are cut off by vsnprintf.
    vsnprintf(text, sizeof text, format, args);
    fprintf(stderr, "Stampedo: %s\n", text);
}

void glutError(const char* format, va_list args)
{
    printGlutLine(format, args);
    // freeglut cannot go on after an error: it expects the handler not to return.
    exit(1);
}
}

std::string displayProblem(int argc, char** argv)
{
    // freeglut takes the name after -display, as X programs do.
    const char* name = nullptr;
    // The last "-display NAME" pair wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "-display") == 0) {
            name = argv[i + 1];
        }
    }
    if (name == nullptr) {
        name = getenv("DISPLAY");
        // An empty DISPLAY counts as unset.
        if (name == nullptr || *name == '\0') {
            return "cannot open a display: DISPLAY is not set; run the game from a graphical "
                   "desktop";
        }
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return std::string("cannot open the display '") + name
               + "'; run the game from a graphical desktop";
    }
    // The connection is only a test and is closed at once.
    XCloseDisplay(display);
    return std::string();
}

void routeGlutMessages()
{
    glutInitErrorFunc(glutError);
    glutInitWarningFunc(printGlutLine);
}
