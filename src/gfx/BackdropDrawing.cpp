// The backdrop's pictures: loaded into display lists and drawn over the field.
#include <GL/gl.h>

#include "gfx/Backdrop.h"
#include "gfx/QuadList.h"

void Backdrop::loadPictures()
{
    loadPictureList(backgroundList, "./images/background.png");
    loadPictureList(secondBackgroundList, "./images/background2.png");
    // Set after the first picture loads, so play starts on its list.
    currentList = backgroundList;
    loadPictureList(titleScreenList, "./images/titlescreen.png");
    loadPictureList(instructionsList, "./images/instructions.png");
}

void Backdrop::drawPlaced(int list)
{
    BackdropPlacement where = placement();
    glPushMatrix();
    {
        // Each list draws a unit square. Translating to the centre and then scaling by the
        // whole-number size stretches it over the rectangle. The push and pop leave the caller's
        // modelview matrix as it was.
        glTranslated(where.centreX, where.centreY, 0.0);
        glScaled(where.width, where.height, 1.0);
        glCallList(static_cast<GLuint>(list));
    }
    glPopMatrix();
}

void Backdrop::drawPlay()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Fully transparent texels of the sprites drawn after this leave the field visible.
    glEnable(GL_ALPHA_TEST);
    // Discards only texels whose alpha is exactly 0; partly transparent ones still blend.
    glAlphaFunc(GL_GREATER, 0.0f);
    // White, so under GL's default modulate mode the texture's own colours show unchanged.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawPlaced(currentList);
}

void Backdrop::drawScreen(int list)
{
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawPlaced(list);
    // Unlike drawPlay, texturing is switched off again; blending and the alpha test are left as
    // the caller had them.
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Backdrop::drawTitle()
{
    drawScreen(titleScreenList);
}

void Backdrop::drawInstructions()
{
    drawScreen(instructionsList);
}
