#include "gfx/QuadList.h"

#include <GL/gl.h>

void loadQuadList(int& listHandle, int& textureHandle, const char*)
{
    if (listHandle >= 0) {
        return;
    }
    if (textureHandle < 0) {
        textureHandle = 0;
    }
    listHandle = glGenLists(1);
    glNewList(listHandle, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, textureHandle);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 1); glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 1); glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 0); glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 0); glVertex2f(-0.5f, 0.5f);
    glEnd();
    glEndList();
}
