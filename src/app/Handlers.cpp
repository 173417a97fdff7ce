#include "app/Handlers.h"

#include <GL/glut.h>

#include "app/Game.h"
#include "gfx/Camera.h"
#include "input/InputHandlers.h"

namespace {
void onReshape(int width, int height)
{
    Camera::instance().reshape(width, height);
}

void onDisplay()
{
    Game::instance().display();
}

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
    glutSpecialFunc(onOtherKey);
    glutSpecialUpFunc(onOtherKey);
    glutIgnoreKeyRepeat(1);
}
