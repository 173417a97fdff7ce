#include "gfx/Backdrop.h"

Backdrop& Backdrop::instance()
{
    static Backdrop* backdrop = new Backdrop();
    return *backdrop;
}

void Backdrop::loadPictures()
{
}

void Backdrop::setRect(double top, double right, double bottom, double left)
{
    rectTop = top;
    rectRight = right;
    rectBottom = bottom;
    rectLeft = left;
}

void Backdrop::advanceFlicker(float)
{
}

void Backdrop::drawPlay()
{
}

void Backdrop::drawTitle()
{
}

void Backdrop::drawInstructions()
{
}
