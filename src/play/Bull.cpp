#include "play/Bull.h"

#include <cmath>
#include <cstdlib>

#include "app/Game.h"
#include "app/GameState.h"
#include "play/FieldPoints.h"
#include "play/FrameAnimation.h"
#include "play/Rope.h"

Bull* currentBull = nullptr;

namespace {
const int frameCount = 6;
const float escapeSpeed = 200.0f;
const float speedStep = 10.0f;
const float escapeX = 80.0f;  // outside the visible field, x -50 to 50
const float swingLimit = 20.0f;

// One degree per drawn frame, turning at the limits.
void swing(float& angle, bool& up)
{
    if (up) {
        angle += 1;
        if (angle >= swingLimit) {
            up = false;
        }
    } else {
        angle -= 1;
        if (angle <= -swingLimit) {
            up = true;
        }
    }
}
}

Bull* Bull::spawn()
{
    // Two separate statements: the first draw is y, the second x.
    float y = randomFieldY();
    float x = randomFieldX();
    return new Bull(x, y);
}

Bull::Bull(float x, float y)
    : swingA(20), swingB(-20), swingAUp(false), swingBUp(true), facingLeft(false), roped(false),
      active(true), escaping(false), x(x), y(y), frameInterval(0), frameTimer(0), frameIndex(0),
      targetX(x), targetY(y), startX(x), startY(y), dashDuration(0), speed(0), dashTimer(0)
{
    // k * 0.01 * 0.1, computed as k / 1000 in double: the nearest float to it.
    frameInterval = static_cast<float>((rand() % 100) / 1000.0);
    frameIndex = rand() % frameCount;
    // After x, y, roped and facingLeft: the detector asks hitPoint.
    detector = std::make_unique<LassoDetector>(*this);
    detector->setCentre(x, y);
    // The first planning adds one step: the first dash runs at 10n + 30.
    speed = ropedCount * speedStep + 30 - speedStep;
    planDash();
    active = true;
    swingBUp = true;
    swingAUp = false;
    swingA = swingLimit;
    swingB = -swingLimit;
}

Bull::~Bull() = default;

void Bull::planDash()
{
    if (escaping) {
        Game::notify(BullEscaped);
        active = false;
    }
    speed += speedStep;
    // From wherever the last step left the bull, a little short of the old target.
    startX = x;
    startY = y;
    dashTimer = 0;
    if (speed >= escapeSpeed) {
        escaping = true;
        targetX = rand() % 2 == 0 ? escapeX : -escapeX;
        targetY = randomFieldY();
    } else {
        targetY = randomFieldY();
        targetX = randomFieldX();
    }
    // A zero-length dash lasts 0 s: the next update plans again, never dividing by it.
    dashDuration =
        std::sqrt((startX - targetX) * (startX - targetX) + (startY - targetY) * (startY - targetY))
        / speed;
    facingLeft = targetX < startX;
}

void Bull::update(float frameTime)
{
    if (!active) {
        return;
    }
    if (roped) {
        // The report turns the state to LevelComplete, so it is made once.
        if (GameState == Playing) {
            Game::notify(BullRoped);
        }
        return;
    }
    dashTimer += frameTime;
    if (dashTimer >= dashDuration) {
        planDash();
        return;
    }
    moveAlongDash(dashTimer / dashDuration);
    detector->setCentre(x + 3, y - 2);
}

void Bull::moveAlongDash(float f)
{
    float dx = targetX - startX;
    float dy = targetY - startY;
    float m = dy / dx;
    float c = targetY - m * targetX;
    if (std::fabs(dy) < std::fabs(dx)) {
        x = startX + f * dx;
        y = m * x + c;
    } else if (std::isfinite(m) && std::isfinite(c)) {
        y = startY + f * dy;
        x = (y - c) / m;
    } else {
        // A dash straight up or down (target x equal to the start x): the
        // line has no finite slope, so x simply stays.
        y = startY + f * dy;
        x = startX;
    }
}

Point Bull::hitPoint()
{
    // The roped points are the running ones turned half a turn about the
    // centre, as the roped bull is drawn.
    if (roped) {
        return facingLeft ? Point{x + 3, y + 2} : Point{x - 3, y + 2};
    }
    return facingLeft ? Point{x - 3, y - 2} : Point{x + 3, y - 2};
}

void Bull::onCircled()
{
    RopeSegment* segment = ropes.lastSegment();
    if (segment != nullptr) {
        segment->anchor2 = this;
        roped = true;
    }
}

void Bull::animate(float frameTime)
{
    advanceFrame(frameTimer, frameIndex, frameInterval, frameTime, frameCount);
}

void Bull::swingLegs()
{
    swing(swingA, swingAUp);
    swing(swingB, swingBUp);
}
