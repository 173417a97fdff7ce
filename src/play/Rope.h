// The rope the player ties to the stump and throws round the bull, drawn as a
// chain of links. End 1 follows the stump; end 2 follows the pointer until the
// bull is roped, then the bull. The global list `ropes` holds the segments.
// The drawing (draw, drawAll, drawLink) is in play/RopeDrawing.cpp.
#pragma once

#include <vector>

#include "play/Lassoable.h"

struct RopeSegment {
    float x1 = -1.0f;  // end 1, the stump end; (-1, -1) until placed
    float x2 = -1.0f;  // end 2, the free end, later the bull end
    float y1 = -1.0f;
    float y2 = -1.0f;
    Lassoable* anchor1 = nullptr;  // not owned
    Lassoable* anchor2 = nullptr;  // not owned

    void setFreeEnd(float x, float y);
    void draw();  // refreshes the ends from the anchors, then draws the chain
    // False, changing nothing, while an end without an anchor is unplaced;
    // otherwise moves each anchored end to its anchor's hit point.
    bool refreshEnds();
};

class RopeList {
public:
    RopeSegment* lastSegment();  // null when empty; valid until the list changes
    void addSegment(Lassoable* stump);
    void removeFirstSegment();
    void drawAll();

    std::vector<RopeSegment> segments;
};

extern RopeList ropes;

// One chain link centred at (x, y), turned by angle radians.
void drawLink(float x, float y, float angle);
