// The camera's GL side: the window size it holds, the projection and the view.
#include <GL/glu.h>
#include <GL/glut.h>

#include "gfx/Camera.h"

namespace {
const int acceptedWidth = 800;
const int acceptedHeight = 600;
}

void Camera::reshape(int width, int height)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (width != acceptedWidth || height != acceptedHeight) {
        // GLUT reports the corrected size next, and that one is accepted.
        glutReshapeWindow(acceptedWidth, acceptedHeight);
        return;
    }
    windowWidth = acceptedWidth;
    windowHeight = acceptedHeight;
    glViewport(0, 0, acceptedWidth, acceptedHeight);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, 1.3333333333333333, 0.001, 200.0);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(viewTranslation.x, viewTranslation.y, viewTranslation.z);
}

void Camera::applyView()
{
    glLoadIdentity();
    glTranslatef(viewTranslation.x, viewTranslation.y, viewTranslation.z);
}
