#include "desktop/DisplayCheck.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/WindowScale.h"
#include "desktop/WindowManager.h"
#include "desktop/XErrors.h"

namespace {
void printGlutLine(const char* format, va_list args)
{
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    fprintf(stderr, "stampedo: %s\n", text);
}

void glutError(const char* format, va_list args)
{
    printGlutLine(format, args);
    // freeglut cannot go on after an error: it expects the handler not to return.
    exit(1);
}
}

DisplayCheck checkDisplay(int argc, char** argv)
{
    DisplayCheck check;
    // freeglut takes the name after -display, as X programs do.
    const char* name = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "-display") == 0) {
            name = argv[i + 1];
        }
    }
    if (name == nullptr) {
        name = getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            check.problem = "cannot open a display: DISPLAY is not set; run the game from a "
                            "graphical desktop";
            return check;
        }
    }
    keepXErrorsQuiet();
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        check.problem = std::string("cannot open the display '") + name
                        + "'; run the game from a graphical desktop";
        return check;
    }
    // The resources came with the connection: reading them asks the server nothing.
    check.dpi = dpiFromResources(XResourceManagerString(display));
    forgetDeadWindowManager(display);
    check.area = workArea(display);
    check.connection = display;
    return check;
}

void closeDisplayCheck(DisplayCheck& check)
{
    if (check.connection != nullptr) {
        XCloseDisplay(check.connection);
        check.connection = nullptr;
    }
}

void routeGlutMessages()
{
    glutInitErrorFunc(glutError);
    glutInitWarningFunc(printGlutLine);
}
