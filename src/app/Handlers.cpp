#include "app/Handlers.h"

#include <GL/glut.h>

#include "app/Game.h"
#include "app/WindowMode.h"
#include "gfx/Camera.h"
#include "input/InputHandlers.h"

void onReshape(int width, int height)
{
    // Fullscreen (the player's or the window manager's) takes the screen's
    // size; otherwise the camera holds the window at its size.
    Camera& camera = Camera::instance();
    camera.fitAnySize = windowFillsScreen(width, height);
    camera.reshape(width, height);
}

void onDisplay()
{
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
