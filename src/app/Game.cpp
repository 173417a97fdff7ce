#include "app/Game.h"

#include <GL/glut.h>

#include <cstdlib>
#include <ctime>

#include "app/FrameClock.h"
#include "app/LevelBanner.h"
#include "gfx/Backdrop.h"
#include "gfx/Camera.h"
#include "gfx/DrawingState.h"
#include "gfx/SpriteSet.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "sound/Music.h"
#include "text/GlyphFont.h"

namespace {
int32_t glutElapsedMs()
{
    return glutGet(GLUT_ELAPSED_TIME);
}
}

Game& Game::instance()
{
    static Game* game = new Game();
    return *game;
}

Game::Game()
    : lastTimeMs(glutGet(GLUT_ELAPSED_TIME)), currentTimeMs(0), frameTime(0.0), tickCount(0),
      readClockMs(glutElapsedMs), running(false)
{
    sprites = new SpriteSet();
}

void Game::tick()
{
    tickAt(readClockMs());
}

void Game::tickAt(int32_t nowMs)
{
    currentTimeMs = nowMs;
    FrameStep step = frameStep(lastTimeMs, currentTimeMs);
    frameTime = step.frameTime;
    if (step.stalled) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    lastTimeMs = currentTimeMs;
    ++tickCount;
}

double Game::getFrameTime() const
{
    return frameTime;
}

void Game::startUp()
{
    applyDrawingState();
    srand(time(nullptr));

    Backdrop::instance().loadPictures();
    Backdrop::instance().setRect(75, 50, 0, -50);
    Music::instance().init();
    Music::instance().play("./audio/backgroundmusic.mp3");
    GameState = Title;
    currentStump = Stump::spawn();
    currentBull = Bull::spawn();
    GlyphFont::instance().build("./fonts/handwriting.ttf", 72);
    running = true;
}

void Game::update()
{
    float step = static_cast<float>(frameTime);
    Backdrop::instance().advanceFlicker(step);
    currentBull->update(step);
}

void Game::display()
{
    glPushMatrix();
    {
        tick();
        if (GameState != Playing) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (GameState == Title) {
            Backdrop::instance().drawTitle();
        } else if (GameState == Instructions) {
            Backdrop::instance().drawInstructions();
        } else {
            playFrame();
        }
        glutSwapBuffers();
    }
    glPopMatrix();
}

void Game::playFrame()
{
    if (running) {
        update();
    }
    float step = static_cast<float>(frameTime);
    Camera::instance().applyView();
    Backdrop::instance().drawPlay();
    ropes.drawAll();
    currentStump->draw(step);
    currentBull->draw(step);
    levelBanner.onFrame(step);
}
