// The window's size on dense screens: --scale N opens it N times 800 x 600;
// --scale auto follows the desktop's own scale, read from its Xft.dpi
// resource. Either is lowered to what fits the screen, and the window placed
// where it fits. GL-free and X-free: the caller hands in the resource string
// and the screen's work area.
#pragma once

#include <string>

const int largestScale = 4;

struct ScaleChoice {
    bool automatic = false;
    int factor = 1;  // 1 to largestScale when not automatic
};

// "1" to "4" or "auto"; false for anything else.
bool parseScale(const std::string& text, ScaleChoice& choice);

// The Xft.dpi value in an X resource string ("name:\tvalue" lines, as
// XResourceManagerString gives them); 0 when it is missing or unreadable.
double dpiFromResources(const char* resources);

// The scale a desktop at that dpi asks for: 96 dpi is 1; from 144 dpi up the
// nearest whole multiple of 96, at most largestScale.
int scaleForDpi(double dpi);

// A rectangle of the screen, in screen pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window the game opens: its scale and its top-left corner on the screen.
struct WindowPlan {
    int scale = 1;
    int x = 100;
    int y = 100;
};

// The largest whole scale up to `wanted` whose window fits the work area (the
// screen less the window manager's panels), 1 when not even 800 x 600 does;
// the window at (100, 100), or as much nearer the area's top-left corner as
// keeps it inside the area, and at the corner when it is larger than the area.
WindowPlan planWindow(int wanted, const ScreenRect& area);
