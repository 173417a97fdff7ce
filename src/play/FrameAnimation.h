// The play objects' animations: a timer grows by the frame time, and once it
// is strictly above the frame interval it restarts at 0 (the overshoot is
// dropped) and the frame index moves on by one, wrapping at frameCount.
#pragma once

void advanceFrame(float& frameTimer, int& frameIndex, float frameInterval, float frameTime,
                  int frameCount);
