/*
 * Advances a looping sprite animation by elapsed time; the stump and the bull each call it from
 * animate.
 */
#include "play/FrameAnimation.h"

void advanceFrame(float& frameTimer, int& frameIndex, float frameInterval, float frameTime,
                  int frameCount)
{
    frameTimer += frameTime;
    if (frameTimer > frameInterval) {
        frameTimer = 0;
        ++frameIndex;
        if (frameIndex >= frameCount) {
            frameIndex = 0;
        }
    }
}
