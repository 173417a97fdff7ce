#include "gfx/SpriteSet.h"

#include <string>

#include "gfx/QuadList.h"

SpriteSet* sprites = nullptr;

namespace {
void load(int& list, const std::string& path)
{
    int texture = -1;
    loadQuadList(list, texture, path.c_str());
}
}

SpriteSet::SpriteSet()
    : chainLink(-1), bullFrames{-1, -1, -1, -1, -1, -1},
      bullFramesMirrored{-1, -1, -1, -1, -1, -1}, stumpFrames{-1, -1, -1, -1, -1}, bullLeg(-1)
{
    load(chainLink, "./images/chainlink.png");
    for (int i = 0; i < 6; ++i) {
        load(bullFrames[i], "./images/bull" + std::to_string(i + 1) + ".png");
    }
    for (int i = 0; i < 6; ++i) {
        load(bullFramesMirrored[i], "./images/bull" + std::to_string(i + 1) + "r.png");
    }
    for (int i = 0; i < 5; ++i) {
        load(stumpFrames[i], "./images/stump" + std::to_string(i + 1) + ".png");
    }
    load(bullLeg, "./images/bullLeg.png");
}
