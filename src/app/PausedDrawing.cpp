#include "app/PausedDrawing.h"

#include <GL/gl.h>

#include "app/Pause.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void drawPaused()
{
    // Centred high on the field, clear of the level banner's line, and how
    // to go on in small letters under it.
    const GlyphFont& font = GlyphFont::instance();
    const char* hint = gamePause.byTouch ? "tap to go on" : "P or click to go on";
    const float hintScale = 0.08f;
    glColor4f(0, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(-27, 55, 0);
        glScalef(0.25f, 0.25f, 0);
        printText(font, "paused");
    }
    glPopMatrix();
    glPushMatrix();
    {
        glTranslatef(-hintScale * static_cast<float>(font.width(hint)) / 2, 46, 0);
        glScalef(hintScale, hintScale, 0);
        printText(font, "%s", hint);
    }
    glPopMatrix();
}
