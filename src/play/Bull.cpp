#include "play/Bull.h"

Bull* currentBull = nullptr;

Bull* Bull::spawn()
{
    return new Bull(0, 0);
}

Bull::Bull(float x, float y)
    : swingA(20), swingB(-20), swingAUp(false), swingBUp(true), facingLeft(false),
      roped(false), active(true), escaping(false), x(x), y(y), frameInterval(0),
      frameTimer(0), frameIndex(0), targetX(x), targetY(y), startX(x), startY(y),
      dashDuration(0), speed(0), dashTimer(0)
{
    detector = std::make_unique<LassoDetector>(*this);
}

Bull::~Bull() = default;

void Bull::update(float)
{
}

void Bull::draw(float)
{
}

void Bull::onCircled()
{
}

Point Bull::hitPoint()
{
    return {x + 3, y - 2};
}

void Bull::planDash()
{
}
