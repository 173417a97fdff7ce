#include "play/LassoDetector.h"

LassoDetector::LassoDetector(Lassoable& owner)
    : sawLeft(false), sawRight(false), sawBelow(false), sawAbove(false),
      leftX(0), rightX(0), belowY(0), aboveY(0),
      centreX(0), centreY(0), radius(2.0f), timeLeft(0.2f), owner(owner)
{
    Point centre = owner.hitPoint();
    centreX = centre.x;
    centreY = centre.y;
}

void LassoDetector::setCentre(float x, float y)
{
    centreX = x;
    centreY = y;
}

void LassoDetector::onPointer(float, float, float)
{
}
