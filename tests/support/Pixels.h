// Reading back what was drawn, for tests that check pixels.
#pragma once

#include <cstdint>

struct Rgb {
    int r;
    int g;
    int b;
};

// The plain colours the tests paint with and look for.
const Rgb black = {0, 0, 0};
const Rgb white = {255, 255, 255};
const Rgb red = {255, 0, 0};
const Rgb green = {0, 255, 0};
const Rgb blue = {0, 0, 255};
const Rgb yellow = {255, 255, 0};

// The colour of window pixel (x, y), origin top-left as on screen, read
// from the back buffer (where the frame is drawn before the swap).
Rgb backPixel(int x, int y);

// True when every channel is within tolerance of the expected colour.
bool near(Rgb actual, Rgb expected, int tolerance);
