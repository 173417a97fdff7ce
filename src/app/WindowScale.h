// The window's size on dense screens: --scale N opens it N times 800 x 600;
// --scale auto follows the desktop's own scale, read from its Xft.dpi
// resource. GL-free and X-free: the caller hands in the resource string.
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
