#include "play/Stump.h"

Stump* currentStump = nullptr;

Stump* Stump::spawn()
{
    return new Stump(0, 0);
}

Stump::Stump(float x, float y)
    : x(x), y(y), frameInterval(0.25f), frameTimer(0), frameIndex(0)
{
    detector = std::make_unique<LassoDetector>(*this);
}

Stump::~Stump() = default;

void Stump::draw(float)
{
}

void Stump::onCircled()
{
}

Point Stump::hitPoint()
{
    return {x, y};
}
