#include "app/KeysLineDrawing.h"

#include <GL/gl.h>

#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void drawKeysLine()
{
    // As wide as the picture's card allows, centred; its baseline where the
    // picture's own lines would have the next one.
    const GlyphFont& font = GlyphFont::instance();
    const char* keys = "P pause, M music, T timing, F11 fullscreen, Escape quits";
    const float scale = 0.043f;
    glColor4f(0, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(-scale * static_cast<float>(font.width(keys)) / 2, 13.75f, 0);
        glScalef(scale, scale, 0);
        printText(font, "%s", keys);
    }
    glPopMatrix();
    glColor4f(1, 1, 1, 1);
}
