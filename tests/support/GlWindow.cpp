#include "support/GlWindow.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>

#include "gfx/Camera.h"

namespace {
bool windowOpen = false;

void ignoreDisplay()
{ }

// Tests call the camera themselves; GLUT's own reshape would set the viewport.
void ignoreReshape(int, int)
{ }
}

void openGameWindow()
{
    if (windowOpen) {
        return;
    }
    if (chdir(STAMPEDO_DATA_DIR) != 0) {
        abort();
    }
    int argc = 1;
    char name[] = "stampedo-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Stampedo");
    glutDisplayFunc(ignoreDisplay);
    glutReshapeFunc(ignoreReshape);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    Camera::instance().reshape(800, 600);
    windowOpen = true;
}

void pumpEvents()
{
    glutMainLoopEvent();
    // Give the X server a moment to answer requests such as a resize.
    usleep(2000);
}

void waitForWindowSize(int width, int height)
{
    for (int i = 0;
         i < 50 && (glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height);
         ++i) {
        pumpEvents();
    }
}

void resizeWindowTo(int width, int height)
{
    glutReshapeWindow(width, height);
    waitForWindowSize(width, height);
    // The GL side sees the window's new size at the next swap.
    glutSwapBuffers();
}
