/*
 * Keeps the rope segments by value in one global list. Each end is copied from its anchor's hit
 * point when refreshed, and end 2 is set by the pointer until it has an anchor.
 */
#include "play/Rope.h"

RopeList ropes;

namespace {
const float unplaced = -1.0f;
}

void RopeSegment::setFreeEnd(float x, float y)
{
    x2 = x;
    y2 = y;
}

bool RopeSegment::refreshEnds()
{
    if (anchor2 == nullptr && x2 == unplaced && y2 == unplaced) {
        return false;
    }
    if (anchor1 == nullptr && x1 == unplaced && y1 == unplaced) {
        return false;
    }
    // The roped bull holds end 2 even while the pointer still moves it.
    if (anchor2 != nullptr) {
        // Anchored ends are recomputed on every refresh, so the stump end and the roped bull's end
        // follow their owners' current hit points.
        Point end2 = anchor2->hitPoint();
        x2 = end2.x;
        y2 = end2.y;
    }
    if (anchor1 != nullptr) {
        Point end1 = anchor1->hitPoint();
        x1 = end1.x;
        y1 = end1.y;
    }
    return true;
}

RopeSegment* RopeList::lastSegment()
{
    return segments.empty() ? nullptr : &segments.back();
}

void RopeList::addSegment(Lassoable* stump)
{
    // End 2 starts unplaced and unanchored, so the new segment draws nothing until a pointer event
    // sets its free end.
    RopeSegment segment;
    segment.anchor1 = stump;
    segments.push_back(segment);
}

void RopeList::removeFirstSegment()
{
    if (!segments.empty()) {
        segments.erase(segments.begin());
    }
}
