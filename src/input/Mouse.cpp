#include "input/Mouse.h"

#include <GL/glut.h>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/Pause.h"
#include "gfx/Camera.h"
#include "input/PointerRouting.h"

Mouse& Mouse::instance()
{
    static Mouse* mouse = new Mouse();
    return *mouse;
}

void Mouse::onButton(int, int state, int, int)
{
    // Any button counts alike, and where it was pressed does not matter.
    // A click resumes a paused game, and does nothing else.
    if (gamePause.on) {
        if (state == GLUT_DOWN) {
            Game::instance().resumePlay();
        }
        return;
    }
    if (state == GLUT_DOWN && GameState != Playing && switchScreenOnPress()) {
        if (GameState == Playing) {
            // Play does not clear between frames, so start it from a clean slate.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        return;
    }
    checkGameOverClick();
}

void Mouse::onMotion(int x, int y)
{
    setPointer(x, y);
    routePointer(worldX, worldY);
}

void Mouse::setPointer(double px, double py)
{
    // GLUT reports positions outside the window while a button is held, and
    // a letterboxed field has bars round it: both land on the field's edge.
    const Camera& camera = Camera::instance();
    camera.pointerView.clamp(px, py);
    camera.windowToWorld(px, py, worldX, worldY);
}
