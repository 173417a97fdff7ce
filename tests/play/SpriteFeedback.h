// Catches what the play objects draw: every sprite becomes a tagged unit
// square, and GL's feedback mode hands back the tag and the square's corners
// as they reach the window, turned back into world units.
#pragma once

#include <functional>
#include <vector>

#include "play/Lassoable.h"

// The tags of the stand-in sprite lists.
enum SpriteTag {
    ChainLinkTag = 1,
    BullFrameTag = 10,          // + frame index
    BullMirroredFrameTag = 20,  // + frame index
    StumpFrameTag = 30,         // + frame index
    BullLegTag = 40,
};

struct DrawnSprite {
    int tag;
    std::vector<Point> corners;  // world units, each distinct corner once
};

// Opens the game window and puts tagged stand-ins in place of all nineteen
// sprite lists (once per process).
void useTaggedSprites();

// Runs draw under the camera's view in feedback mode. Fails the test if
// draw leaves the modelview stack deeper or shallower than it found it.
std::vector<DrawnSprite> captureSprites(const std::function<void()>& draw);

// A 2-D affine map built like GL's modelview: each call applies to what is
// drawn after it, in the sprite's own frame.
struct Placement {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e; y' = b x + d y + f

    Placement& translate(float x, float y);
    Placement& rotate(float degrees);
    Placement& scale(float x, float y);
    std::vector<Point> unitSquareCorners() const;
};

// Every expected corner is one of the drawn ones, and there are as many.
void expectCorners(const DrawnSprite& drawn, const std::vector<Point>& expected);
