#include "gfx/Camera.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cmath>

namespace {
const int acceptedWidth = 800;
const int acceptedHeight = 600;
}

Camera& Camera::instance()
{
    static Camera* camera = new Camera();
    return *camera;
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

double Camera::viewHalfHeight() const
{
    return std::fabs(viewTranslation.z) * std::tan(fieldOfView / 2 * 0.017453292519943295);
}

void Camera::windowToWorld(double px, double py, float& worldX, float& worldY) const
{
    double cx = px - windowWidth / 2;
    double cy = py - windowHeight / 2;
    double k = 1.0 / (windowHeight / 2);
    double h = viewHalfHeight();
    worldX = h * (cx * k) - viewTranslation.x;
    worldY = h * (-(cy * k)) - viewTranslation.y;
}
