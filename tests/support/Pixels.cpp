/*
 * Reads single back-buffer pixels and compares colours channel by channel.
 */
#include "support/Pixels.h"

#include <GL/gl.h>

#include <cstdlib>

Rgb backPixel(int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom of the 600-high window, hence the flip; pack alignment 1
    // stops the 3-byte row being padded.
    glReadPixels(x, 600 - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

bool near(Rgb actual, Rgb expected, int tolerance)
{
    return abs(actual.r - expected.r) <= tolerance && abs(actual.g - expected.g) <= tolerance
           && abs(actual.b - expected.b) <= tolerance;
}
