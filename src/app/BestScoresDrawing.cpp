#include "app/BestScoresDrawing.h"

#include <GL/gl.h>

#include <cstdio>

#include "app/BestScores.h"
#include "play/TimingSetting.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void drawBestScore()
{
    char best[32];
    if (bestScores.newBest) {
        snprintf(best, sizeof best, "new best!");
    } else {
        snprintf(best, sizeof best, "best %d", bestScores.shownBest);
    }
    // Small, in the strip between the tally and the field's bottom edge.
    glColor4f(0, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        glTranslatef(-35, 2, 0);
        glScalef(0.08f, 0.08f, 0);
        if (timingIsStandard()) {
            printText(GlyphFont::instance(), "%s", best);
        } else {
            printText(GlyphFont::instance(), "%s, %s timing", best, currentTiming().name);
        }
    }
    glPopMatrix();
}
