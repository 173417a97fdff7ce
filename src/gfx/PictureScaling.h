// Fitting pictures to texture sizes, without GL: the power-of-two side a
// texture gets, resampling a picture to that size, and the 2 x 2 averaging
// that makes each smaller mipmap level. Used by the texture upload.
#pragma once

#include "gfx/Picture.h"

// The next power of two at or above `side` (at least 1), but no more than the
// largest power of two within `maxTextureSize`.
int textureSide(int side, int maxTextureSize);

// The picture resampled to width x height: linear interpolation where a side
// grows, area averaging where it shrinks, an exact copy where it stays.
Picture resizePicture(const Picture& picture, int width, int height);

// The next mipmap level: each pixel the rounded average of a 2 x 2 block, or
// of a pair once one side is 1. Sides must be powers of two, not both 1.
Picture halvePicture(const Picture& picture);
// The same into `half`, reusing its memory; `half` must not be `picture`.
void halvePicture(const Picture& picture, Picture& half);
