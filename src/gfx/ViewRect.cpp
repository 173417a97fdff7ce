#include "gfx/ViewRect.h"

bool ViewRect::covers(int drawableWidth, int drawableHeight) const
{
    return x == 0 && y == 0 && width == drawableWidth && height == drawableHeight;
}

void ViewRect::clamp(double& px, double& py) const
{
    if (px < x) {
        px = x;
    } else if (px > x + width) {
        px = x + width;
    }
    if (py < y) {
        py = y;
    } else if (py > y + height) {
        py = y + height;
    }
}

void ViewRect::toWorld(double px, double py, double halfHeight, double shiftX, double shiftY,
                       float& worldX, float& worldY) const
{
    if (height / 2 == 0) {  // no field to point at: its middle
        worldX = static_cast<float>(-shiftX);
        worldY = static_cast<float>(-shiftY);
        return;
    }
    double cx = px - x - width / 2;
    double cy = py - y - height / 2;
    double k = 1.0 / (height / 2);
    worldX = halfHeight * (cx * k) - shiftX;
    worldY = halfHeight * (-(cy * k)) - shiftY;
}

ViewRect fitViewRect(int drawableWidth, int drawableHeight)
{
    ViewRect rect;
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        rect.width = rect.height = 0;  // a minimised window: nothing to draw into
        rect.x = rect.y = 0;
        return rect;
    }
    // Widths and heights in whole pixels: the 4:3 side that fits is rounded
    // down, so the rectangle never spills over the drawable.
    if (static_cast<long>(drawableWidth) * 3 >= static_cast<long>(drawableHeight) * 4) {
        rect.height = drawableHeight;
        rect.width = static_cast<int>(static_cast<long>(drawableHeight) * 4 / 3);
    } else {
        rect.width = drawableWidth;
        rect.height = static_cast<int>(static_cast<long>(drawableWidth) * 3 / 4);
    }
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}
