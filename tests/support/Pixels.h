// Reading back what was drawn, for tests that check pixels.
#pragma once

#include <cstdint>

struct Rgb {
    int r;
    int g;
    int b;
};

// The colour of window pixel (x, y), origin top-left as on screen, read
// from the back buffer (where the frame is drawn before the swap).
Rgb backPixel(int x, int y);

// True when every channel is within tolerance of the expected colour.
bool near(Rgb actual, Rgb expected, int tolerance);
