/*
 * Builds every sprite's display list. Each handle starts at -1 so that loadPictureList actually
 * builds it, and the numbered names come from i + 1. That gives bull1 to bull6, their mirrored "r"
 * files, and stump1 to stump5, plus the chain link and the leg.
 */
#include "gfx/SpriteSet.h"

#include <string>

#include "gfx/QuadList.h"

SpriteSet* sprites = nullptr;

SpriteSet::SpriteSet()
    : chainLink(-1), bullFrames{-1, -1, -1, -1, -1, -1}, bullFramesMirrored{-1, -1, -1, -1, -1, -1},
      stumpFrames{-1, -1, -1, -1, -1}, bullLeg(-1)
{
    loadPictureList(chainLink, "./images/chainlink.png");
    for (int i = 0; i < 6; ++i) {
        loadPictureList(bullFrames[i], "./images/bull" + std::to_string(i + 1) + ".png");
    }
    for (int i = 0; i < 6; ++i) {
        loadPictureList(bullFramesMirrored[i], "./images/bull" + std::to_string(i + 1) + "r.png");
    }
    for (int i = 0; i < 5; ++i) {
        loadPictureList(stumpFrames[i], "./images/stump" + std::to_string(i + 1) + ".png");
    }
    loadPictureList(bullLeg, "./images/bullLeg.png");
}
