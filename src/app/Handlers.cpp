#include "app/Handlers.h"

#include <GL/glut.h>

#include "app/Game.h"
#include "app/WindowMode.h"
#include "gfx/Camera.h"
#include "input/InputHandlers.h"

namespace {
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
    Camera::instance().drawBars();
    Game::instance().display();
}

namespace {
void onIdle()
{
    glutPostRedisplay();
}
}

void registerHandlers()
{
    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMotionFunc(onMouseMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutMouseFunc(onMouseButton);
    glutKeyboardFunc(onKey);
    glutKeyboardUpFunc(onOtherKey);
    glutSpecialFunc(onSpecialKey);
    glutSpecialUpFunc(onOtherKey);
    glutIgnoreKeyRepeat(1);
}
