// Where the links of a rope go: one every 2 units along the rope's dominant
// axis, from end 2 towards end 1, all turned alike. Pure arithmetic, no GL;
// the rope draws what this lays out.
#pragma once

#include <vector>

#include "play/Point.h"

struct ChainLayout {
    float angle = 0;           // radians, -pi/2 to pi/2
    std::vector<Point> links;  // first at end 2; never at or past end 1 after it
};

// Always finite: a vertical rope, ends that coincide and ends that are not
// finite numbers are handled without ever dividing by zero.
ChainLayout layChain(float x1, float y1, float x2, float y2);
