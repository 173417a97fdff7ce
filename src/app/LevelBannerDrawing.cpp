// The level banner's lettering: the next level's number, or "game over" and
// the tally.
#include <GL/gl.h>

#include "app/BestScoresDrawing.h"
#include "app/GameState.h"
#include "app/LevelBanner.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

void LevelBanner::onFrame(float frameTime)
{
    // advance runs first, so a level switch happens before the lettering is drawn, while the
    // lettering follows the screen from before the switch.
    draw(advance(frameTime));
}

void LevelBanner::draw(int screen)
{
    if (screen == LevelComplete) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            glTranslatef(-35, 30, 0);
            glColor4f(0, 0, 0, 1);
            glScalef(0.25f, 0.25f, 0);
            // ropedCount has already been raised for the bull just roped, so after the first bull
            // this reads "level 2".
            printText(GlyphFont::instance(), "level %i", ropedCount + 1);
        }
        glPopMatrix();
    } else if (screen == GameOver) {
        glColor4f(0, 0, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            glTranslatef(-35, 35, 0);
            // Each line scales inside its own push, so the tally's -25 offset is in unscaled field
            // units.
            glPushMatrix();
            {
                glScalef(0.25f, 0.25f, 0);
                printText(GlyphFont::instance(), "game over");
            }
            glPopMatrix();
            glPushMatrix();
            {
                glTranslatef(0, -25, 0);
                glScalef(0.25f, 0.25f, 0);
                printText(GlyphFont::instance(), "%i roped", ropedCount);
            }
            glPopMatrix();
        }
        glPopMatrix();
        // Drawn after the outer pop, with its own placement and scale.
        drawBestScore();
    }
}
