/*
 * Sets the GL state that later drawing relies on. With counter-clockwise fronts and back faces
 * culled, a quad shows only if it winds counter-clockwise toward the viewer, and GL_LEQUAL lets a
 * redraw at equal depth pass.
 */
#include "gfx/DrawingState.h"

#include <GL/gl.h>

void applyDrawingState()
{
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT, GL_FILL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
}
