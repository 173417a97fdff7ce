// The bull's drawing: its four swinging legs and its running or roped body.
#include <GL/gl.h>

#include "app/Pause.h"
#include "gfx/SpriteSet.h"
#include "play/Bull.h"

namespace {
const float bodyWidth = 30.0f;
const float bodyHeight = 15.0f;
const float legSize = 10.0f;
const float legDrop = -6.0f;

struct Leg {
    float offset;  // heading right; mirrored when facing left
    bool swingsWithA;
};
const Leg legs[4] = {{-10.0f, true}, {-8.5f, false}, {-3.0f, true}, {-1.5f, false}};
}

void Bull::draw(float frameTime)
{
    animate(frameTime);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(x, y, 0);
        if (roped) {
            glRotatef(180, 0, 0, 1);
        }
        for (const Leg& leg : legs) {
            glPushMatrix();
            {
                glTranslatef(facingLeft ? -leg.offset : leg.offset, legDrop, 0);
                glScalef(legSize, legSize, 0);
                glRotatef(leg.swingsWithA ? swingA : swingB, 0, 0, 1);
                glCallList(sprites->bullLeg);
            }
            glPopMatrix();
        }
        // The legs swing a step each frame drawn, but hold still while paused.
        if (!gamePause.on) {
            swingLegs();
        }
        glScalef(bodyWidth, bodyHeight, 0);
        glCallList(facingLeft ? sprites->bullFramesMirrored[frameIndex]
                              : sprites->bullFrames[frameIndex]);
    }
    glPopMatrix();
}
