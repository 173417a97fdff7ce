// One line of the game's state, as the trace (app/Trace) writes it after
// every frame: space-separated name=value fields, points as x,y in world
// units, numbers as short as they can be while still reading back as the
// same float. The frame time is the float step the world was handed. GL-free: the caller hands over the clock and the pointer, the
// rest is read from the play globals.
#pragma once

#include <cstdint>
#include <string>

std::string traceLine(int32_t clockMs, double frameTime, float pointerX, float pointerY);

// The shortest plain decimal text that reads back as the same float;
// exponent form only for numbers too small or large for that.
std::string shortNumber(float value);
