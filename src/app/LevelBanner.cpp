#include "app/LevelBanner.h"

#include <GL/gl.h>

#include "app/BestScoreDrawing.h"
#include "app/GameState.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "text/GlyphFont.h"
#include "text/TextPrinter.h"

LevelBanner levelBanner;

namespace {
const float bannerSeconds = 1.5f;

void startNextLevel()
{
    delete currentBull;
    currentBull = nullptr;
    delete currentStump;
    currentStump = nullptr;
    currentStump = Stump::spawn();
    currentBull = Bull::spawn();
    // The only segment is the one that held the roped bull, just destroyed.
    ropes.removeFirstSegment();
    GameState = Playing;
}
}

void LevelBanner::resetTimer()
{
    timer = 0.0f;
}

void LevelBanner::onFrame(float frameTime)
{
    timer += frameTime;
    if (GameState == LevelComplete) {
        if (timer >= bannerSeconds) {
            startNextLevel();
            timer = 0.0f;
        }
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            glTranslatef(-35, 30, 0);
            glColor4f(0, 0, 0, 1);
            glScalef(0.25f, 0.25f, 0);
            printText(GlyphFont::instance(), "level %i", ropedCount + 1);
        }
        glPopMatrix();
    } else if (GameState == GameOver) {
        glColor4f(0, 0, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            glTranslatef(-35, 35, 0);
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
        drawBestScore();
    }
}
