/*
 * Runs the game's frame. Each display reads the clock through tick, which turns the elapsed
 * milliseconds into frameTime (zero while paused) and feeds the gesture charge. It then clears and
 * draws the title, instructions or play screen, and swaps. Play frames advance the backdrop
 * flicker and the bull only once start-up has set running, and only while unpaused. They then draw
 * the backdrop, ropes, stump, bull and level banner, in that order. Pausing and resuming forget
 * pending gestures, and resuming re-reads the clock so paused time is never handed to the world.
 */
#include "app/Game.h"

#include <GL/glut.h>

#include <cstdlib>

#include "app/BestScores.h"
#include "app/FrameClock.h"
#include "app/KeysLineDrawing.h"
#include "app/LevelBanner.h"
#include "app/Pause.h"
#include "app/PausedDrawing.h"
#include "app/RunClock.h"
#include "app/TitleTimingDrawing.h"
#include "gfx/Backdrop.h"
#include "gfx/Camera.h"
#include "gfx/DrawingState.h"
#include "gfx/SpriteSet.h"
#include "input/PointerRouting.h"
#include "play/Bull.h"
#include "play/GestureCharge.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "play/TimingSetting.h"
#include "sound/Music.h"
#include "text/GlyphFont.h"

Game& Game::instance()
{
    // Created on first use and never destroyed.
    static Game* game = new Game();
    return *game;
}

// lastTimeMs starts at the clock's reading at construction, so the first tick measures from then;
// a long start-up is cut to a 0.12 s stalled step.
Game::Game()
    : lastTimeMs(readGameClock()), currentTimeMs(0), frameTime(0.0), readClockMs(readGameClock),
      running(false)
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
    // While paused the clock goes on being read, so that the first frame
    // after the pause covers one frame's time, but the game is handed none.
    frameTime = gamePause.on ? 0.0 : step.frameTime;
    // Playing frames are otherwise not cleared, so a stall is the only clear they get.
    if (step.stalled) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    lastTimeMs = currentTimeMs;
    if (!gamePause.on) {
        // Paused frames add nothing to the gesture charge.
        gestureCharge.addFrame(frameTime);
    }
}

void Game::pausePlay()
{
    bool was = gamePause.on;
    gamePause.pauseOn(GameState);
    // Gestures are forgotten only on a change from off to on, not when the pause was already on or
    // was not taken.
    if (gamePause.on && !was) {
        forgetGestures();
    }
}

void Game::resumePlay()
{
    if (gamePause.resume()) {
        // The time spent paused is not the game's: the next frame counts
        // only from here.
        lastTimeMs = readClockMs();
        forgetGestures();
    }
}

double Game::getFrameTime() const
{
    return frameTime;
}

void Game::startUp()
{
    applyDrawingState();
    srand(gameSeed());

    Backdrop::instance().loadPictures();
    Backdrop::instance().setRect(75, 50, 0, -50);
    Music::instance().init();
    Music::instance().play("./audio/backgroundmusic.mp3");
    GameState = Title;
    currentStump = Stump::spawn();
    currentBull = Bull::spawn();
    GlyphFont::instance().build("./fonts/handwriting.ttf", 72);
    // Set last, so playFrame never updates a world still being built.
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
        // Only Playing skips the clear; LevelComplete and GameOver frames are cleared like the
        // title.
        if (GameState != Playing) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (GameState == Title) {
            Backdrop::instance().drawTitle();
            drawTitleTiming();
        } else if (GameState == Instructions) {
            Backdrop::instance().drawInstructions();
            drawKeysLine();
        } else {
            // LevelComplete and GameOver also take this branch, so the world keeps moving and
            // being drawn under the banner.
            playFrame();
        }
        glutSwapBuffers();
    }
    glPopMatrix();
}

void Game::playFrame()
{
    if (running && !gamePause.on) {
        update();
    }
    float step = static_cast<float>(frameTime);
    Camera::instance().applyView();
    Backdrop::instance().drawPlay();
    ropes.drawAll();
    currentStump->draw(step);
    currentBull->draw(step);
    levelBanner.onFrame(step);
    if (gamePause.on) {
        drawPaused();
    }
}
