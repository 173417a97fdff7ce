// The camera's GL side: the window size it holds, the view rectangle's
// viewport and bars, the projection and the view.
#include <GL/glu.h>
#include <GL/glut.h>

#include "gfx/Camera.h"

namespace {
// The dark brown of the field's fence and the page's frame.
const float barColour[3] = {63 / 255.0f, 38 / 255.0f, 22 / 255.0f};

// A rectangle of the drawable in GL's terms: origin bottom-left.
void scissorTo(int x, int top, int width, int height, int drawableHeight)
{
    glScissor(x, drawableHeight - top - height, width, height);
}
}

void Camera::reshape(int width, int height)
{
    if (!fitAnySize && (width != heldWidth || height != heldHeight)) {
        // Asked back before anything is drawn at that size, which could be
        // huge: GLUT reports the corrected size next, and that one is
        // accepted.
        glutReshapeWindow(heldWidth, heldHeight);
        return;
    }
    if (!view.covers(windowWidth, windowHeight)) {
        glDisable(GL_SCISSOR_TEST);  // the clear is for the whole window
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    windowWidth = width;
    windowHeight = height;
    view = fitViewRect(width, height);
    if (!pointerViewFixed) {
        pointerView = view;
    }
    glViewport(view.x, height - view.y - view.height, view.width, view.height);
    // Clears of the frame (after a stall, at the start of play) stay inside
    // the field, so the bars keep their colour.
    if (!view.covers(width, height)) {
        scissorTo(view.x, view.y, view.width, view.height, height);
        glEnable(GL_SCISSOR_TEST);
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, 1.3333333333333333, 0.001, 200.0);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(viewTranslation.x, viewTranslation.y, viewTranslation.z);
}

void Camera::drawBars() const
{
    if (view.covers(windowWidth, windowHeight)) {
        return;
    }
    float clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(barColour[0], barColour[1], barColour[2], 1);
    const int right = view.x + view.width;
    const int bottom = view.y + view.height;
    const int bars[4][4] = {
        {0, 0, view.x, windowHeight},
        {right, 0, windowWidth - right, windowHeight},
        {view.x, 0, view.width, view.y},
        {view.x, bottom, view.width, windowHeight - bottom},
    };
    for (const auto& bar : bars) {
        if (bar[2] > 0 && bar[3] > 0) {
            scissorTo(bar[0], bar[1], bar[2], bar[3], windowHeight);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    scissorTo(view.x, view.y, view.width, view.height, windowHeight);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
}

void Camera::applyView()
{
    glLoadIdentity();
    glTranslatef(viewTranslation.x, viewTranslation.y, viewTranslation.z);
}
