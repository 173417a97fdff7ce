/*
 * Rounds world coordinates to window pixels: eight per unit, world origin at pixel (400, 600).
 */
#include "support/WorldPixels.h"

#include <cmath>

int windowX(double worldX)
{
    return static_cast<int>(std::lround(400 + worldX * 8));
}

int windowY(double worldY)
{
    return static_cast<int>(std::lround(600 - worldY * 8));
}
