#include "gfx/Backdrop.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "gfx/QuadList.h"

Backdrop& Backdrop::instance()
{
    static Backdrop* backdrop = new Backdrop();
    return *backdrop;
}

void Backdrop::loadPictures()
{
    loadPictureList(backgroundList, "./images/background.png");
    loadPictureList(secondBackgroundList, "./images/background2.png");
    currentList = backgroundList;
    loadPictureList(titleScreenList, "./images/titlescreen.png");
    loadPictureList(instructionsList, "./images/instructions.png");
}

void Backdrop::setRect(double top, double right, double bottom, double left)
{
    rectTop = top;
    rectRight = right;
    rectBottom = bottom;
    rectLeft = left;
}

BackdropPlacement Backdrop::placement() const
{
    // Whole-number, positive sides whichever way round the edges were given,
    // so the square always faces the camera.
    double width = std::fabs(std::trunc(rectLeft - rectRight));
    double height = std::fabs(std::trunc(rectTop - rectBottom));
    return {(rectLeft + rectRight) / 2, (rectBottom + rectTop) / 2, width, height};
}

void Backdrop::advanceFlicker(float frameTime)
{
    flickerTimer += frameTime;
    if (!(flickerTimer > flickerInterval)) {
        return;
    }
    flickerTimer = 0.0f;
    int r = rand() % 100;
    flickerInterval = r * 0.01f * 0.25f;
    currentList = currentList == backgroundList ? secondBackgroundList : backgroundList;
}

void Backdrop::drawPlaced(int list)
{
    BackdropPlacement where = placement();
    glPushMatrix();
    {
        glTranslated(where.centerX, where.centerY, 0.0);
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
    glAlphaFunc(GL_GREATER, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawPlaced(currentList);
}

void Backdrop::drawScreen(int list)
{
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawPlaced(list);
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
