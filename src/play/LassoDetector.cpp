#include "play/LassoDetector.h"

#include "play/TimingSetting.h"

LassoDetector::LassoDetector(Lassoable& owner)
    : sawLeft(false), sawRight(false), sawBelow(false), sawAbove(false), leftX(0), rightX(0),
      belowY(0), aboveY(0), centreX(0), centreY(0), radius(2.0f), timeLeft(currentTiming().window),
      owner(owner)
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

void LassoDetector::forgetSides()
{
    sawLeft = false;
    sawRight = false;
    sawBelow = false;
    sawAbove = false;
}

void LassoDetector::onPointer(float x, float y, float frameTime)
{
    // A free-running window: the gesture must fit between two expiries, and
    // time only passes while the pointer moves.
    timeLeft -= frameTime;
    if (timeLeft <= 0) {
        timeLeft = currentTiming().window;
        forgetSides();
    }

    // A side stays seen only while the object has not run past the place
    // where the pointer crossed on that side.
    if (sawLeft && centreX < leftX) {
        sawLeft = false;
    }
    if (sawRight && centreX > rightX) {
        sawRight = false;
    }
    if (sawBelow && centreY < belowY) {
        sawBelow = false;
    }
    if (sawAbove && centreY > aboveY) {
        sawAbove = false;
    }

    bool inHorizontalBand = centreY - radius < y && y < centreY + radius;
    bool inVerticalBand = centreX - radius < x && x < centreX + radius;
    // The first crossing on a side is the one remembered.
    if (!sawLeft && x < centreX - radius && inHorizontalBand) {
        sawLeft = true;
        leftX = x;
    }
    if (!sawRight && x > centreX + radius && inHorizontalBand) {
        sawRight = true;
        rightX = x;
    }
    if (!sawBelow && y < centreY - radius && inVerticalBand) {
        sawBelow = true;
        belowY = y;
    }
    if (!sawAbove && y > centreY + radius && inVerticalBand) {
        sawAbove = true;
        aboveY = y;
    }

    if (sawLeft && sawRight && sawBelow && sawAbove) {
        owner.onCircled();
        forgetSides();
    }
}
