#include "app/PausedDrawing.h"

#include <GL/gl.h>

#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void drawPaused()
{
    // Centred high on the field, clear of the level banner's line.
    glColor4f(0, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(-27, 55, 0);
        glScalef(0.25f, 0.25f, 0);
        printText(GlyphFont::instance(), "paused");
    }
    glPopMatrix();
}
