// The rope's drawing: each segment as a chain of links from end to end.
#include <GL/gl.h>

#include <cstddef>

#include "gfx/SpriteSet.h"
#include "play/ChainLayout.h"
#include "play/Rope.h"

namespace {
// 180 / pi: ChainLayout gives its angle in radians, and glRotatef takes degrees.
const float radiansToDegrees = 57.29577951308232f;
const float linkLength = 3.5f;
const float linkWidth = 2.0f;
}

void RopeSegment::draw()
{
    if (!refreshEnds()) {
        return;
    }
    // Rebuilt on each draw from the freshly refreshed ends; an empty layout, from ends that are
    // not finite numbers, draws nothing.
    ChainLayout layout = layChain(x1, y1, x2, y2);
    for (const Point& link : layout.links) {
        drawLink(link.x, link.y, layout.angle);
    }
}

void RopeList::drawAll()
{
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].draw();
    }
}

void drawLink(float x, float y, float angle)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(x, y, 0);
        glRotatef(angle * radiansToDegrees, 0, 0, 1);
        // The scale acts before the rotation, so the link's long side, 3.5 units, turns to lie
        // along the rope.
        glScalef(linkLength, linkWidth, 0);
        glCallList(sprites->chainLink);
    }
    glPopMatrix();
}
