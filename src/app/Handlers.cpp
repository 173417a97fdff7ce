#include "app/Handlers.h"

#include <GL/glut.h>
#include <unistd.h>

#include <algorithm>

#include "app/Game.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "app/RunClock.h"
#include "app/Trace.h"
#include "app/WindowMode.h"
#include "gfx/Camera.h"
#include "input/LiveInput.h"

namespace {
// A paced replay waits for its next frame in naps this long at most, so the
// window still answers between them.
const int longestNapMs = 5;

// The window is larger than the screen: no frame is drawn until the size
// asked back arrives.
bool tooLarge = false;
}

void onReshape(int width, int height)
{
    // Fullscreen (the player's or the window manager's) takes the screen's
    // size; otherwise the camera holds the window at its size.
    Camera& camera = Camera::instance();
    camera.fitAnySize = windowFillsScreen(width, height);
    tooLarge = windowTooLarge(width, height);
    if (tooLarge) {
        if (camera.fitAnySize) {
            glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
        } else {
            glutReshapeWindow(camera.heldWidth, camera.heldHeight);
        }
        return;
    }
    camera.reshape(width, height);
}

void onDisplay()
{
    if (tooLarge) {
        return;
    }
    if (replayer.on) {
        replayer.deliverInput();
    }
    Camera::instance().drawBars();
    frameUnderway = true;
    Game::instance().display();
    frameUnderway = false;
    trace.frameDone();
    recorder.frameDone();
}

namespace {
void onIdle()
{
    if (replayer.on) {
        int waitMs = replayer.waitBeforeFrame();
        if (waitMs > 0) {
            usleep(std::min(waitMs, longestNapMs) * 1000);
            return;
        }
    }
    glutPostRedisplay();
}
}

void registerHandlers()
{
    glutReshapeFunc(liveReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(liveMotion);
    glutPassiveMotionFunc(livePassiveMotion);
    glutMouseFunc(liveMouseButton);
    glutKeyboardFunc(liveKey);
    glutKeyboardUpFunc(liveKeyUp);
    glutSpecialFunc(liveSpecialKey);
    glutSpecialUpFunc(liveSpecialKeyUp);
    glutIgnoreKeyRepeat(1);
}
