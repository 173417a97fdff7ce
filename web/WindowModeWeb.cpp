// Fullscreen in the page: the browser decides. The page fits the field to
// whatever size it has, so every size is taken; F11 stays the browser's own,
// and Alt+Enter asks the page (as its fullscreen button does).
#include <emscripten.h>

#include "app/WindowMode.h"

void toggleFullscreen()
{
    EM_ASM({
        if (Module.toggleFullscreen) {
            Module.toggleFullscreen();
        }
    });
}

void followWindowManager()
{ }

void startFullscreen()
{ }

// The canvas's drawing buffer is the page's to size (web/fit.js caps it).
bool windowTooLarge(int, int)
{
    return false;
}

bool windowFillsScreen(int, int)
{
    return true;
}
