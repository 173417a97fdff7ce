#include "play/Rope.h"

#include <cstddef>

RopeList ropes;

void RopeSegment::setFreeEnd(float x, float y)
{
    x2 = x;
    y2 = y;
}

void RopeSegment::draw()
{
}

RopeSegment* RopeList::lastSegment()
{
    return segments.empty() ? nullptr : &segments.back();
}

void RopeList::addSegment(Lassoable* stump)
{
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

void RopeList::drawAll()
{
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].draw();
    }
}

void drawLink(float, float, float)
{
}
