#include "app/TitleTimingDrawing.h"

#include <GL/gl.h>

#include <cstdio>

#include "play/TimingSetting.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void drawTitleTiming()
{
    if (timingIsStandard()) {
        return;
    }
    // Under the sign, in the empty field above the bull's horns, about
    // centred: a letter is about 3.5 units wide at this size.
    char line[32];
    int length = snprintf(line, sizeof line, "%s timing", currentTiming().name);
    glColor4f(0, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(-1.75f * static_cast<float>(length), 40, 0);
        glScalef(0.1f, 0.1f, 0);
        printText(GlyphFont::instance(), "%s", line);
    }
    glPopMatrix();
    glColor4f(1, 1, 1, 1);
}
