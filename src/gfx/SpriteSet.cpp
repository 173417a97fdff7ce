#include "gfx/SpriteSet.h"

SpriteSet* sprites = nullptr;

SpriteSet::SpriteSet()
    : chainLink(-1), bullFrames{-1, -1, -1, -1, -1, -1},
      bullFramesMirrored{-1, -1, -1, -1, -1, -1}, stumpFrames{-1, -1, -1, -1, -1}, bullLeg(-1)
{
}
