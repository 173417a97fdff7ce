#include "app/BestScoresDrawing.h"

#include <GL/gl.h>

#include <string>

#include "app/BestScores.h"
#include "play/TimingSetting.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void drawBestScore()
{
    std::string line = bestScores.gameOverLine(currentTiming().name, timingIsStandard());
    if (line.empty()) {
        return;
    }
    // Small, in the strip between the tally and the field's bottom edge.
    glColor4f(0, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(-35, 2, 0);
        glScalef(0.08f, 0.08f, 0);
        printText(GlyphFont::instance(), "%s", line.c_str());
    }
    glPopMatrix();
}
