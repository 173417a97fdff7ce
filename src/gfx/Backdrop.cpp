/*
 * Keeps the backdrop's one instance, the field rectangle and the flicker between the two play
 * pictures. placement turns the rectangle into a centre and a whole-number size for drawing.
 * advanceFlicker swaps currentList once its timer passes a randomly drawn interval.
 */
#include "gfx/Backdrop.h"

#include <cmath>
#include <cstdlib>

Backdrop& Backdrop::instance()
{
    // Never deleted, so the reference stays valid until the process ends.
    static Backdrop* backdrop = new Backdrop();
    return *backdrop;
}

void Backdrop::setRect(double top, double right, double bottom, double left)
{
    rectTop = top;
    rectRight = right;
    rectBottom = bottom;
    rectLeft = left;
}

BackdropPlacement Backdrop::placement() const
{
    // Whole-number, positive sides whichever way round the edges were given,
    // so the square always faces the camera.
    double width = std::fabs(std::trunc(rectLeft - rectRight));
    double height = std::fabs(std::trunc(rectTop - rectBottom));
    return {(rectLeft + rectRight) / 2, (rectBottom + rectTop) / 2, width, height};
}

void Backdrop::advanceFlicker(float frameTime)
{
    flickerTimer += frameTime;
    if (!(flickerTimer > flickerInterval)) {
        return;
    }
    flickerTimer = 0.0f;
    int r = rand() % 100;
    // The next interval lies between 0 and 0.2475 seconds: r = 60 gives 0.15.
    flickerInterval = r * 0.01f * 0.25f;
    currentList = currentList == backgroundList ? secondBackgroundList : backgroundList;
}
