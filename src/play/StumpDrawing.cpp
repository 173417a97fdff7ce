// The stump's drawing: its current animation picture.
#include <GL/gl.h>

#include "gfx/SpriteSet.h"
#include "play/Stump.h"

namespace {
const float drawnSize = 8.0f;
}

void Stump::draw(float frameTime)
{
    animate(frameTime);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        // The 8-unit scale acts before the move, so the stump's drawn size never shifts where it
        // stands.
        glTranslatef(x, y, 0);
        glScalef(drawnSize, drawnSize, 0);
        // advanceFrame wraps frameIndex at five, keeping it within the stump's five pictures.
        glCallList(sprites->stumpFrames[frameIndex]);
    }
    glPopMatrix();
}
