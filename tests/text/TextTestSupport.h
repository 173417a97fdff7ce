// Helpers shared by the text tests: a pixel-exact projection, reading back a
// block of pixels, and the TrueType file the tests render.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

// Projection and viewport such that one unit is one window pixel, origin at
// the bottom-left corner, y up; the modelview becomes the identity.
void usePixelProjection();

// The grey value (red channel) of the back buffer in the block whose
// bottom-left pixel is (x, y) in the coordinates of usePixelProjection.
class PixelBlock {
public:
    PixelBlock(int x, int y, int width, int height);
    int at(int x, int y) const;  // window pixel, not block-relative
    int x0;
    int y0;
    int width;
    int height;
    std::vector<unsigned char> rgb;
};

// The game's handwriting font when it is there, else DejaVu Sans from the
// fonts-dejavu-core package.
std::string testFontPath();

// The modelview matrix's translation (x, y).
void modelviewOrigin(float& x, float& y);
