/*
 * Helpers for the drawing tests. startGameFrame opens the window and sets the game's drawing state
 * and camera view, so it comes first in a frame. drawListAt and textureBoundBy run a list under a
 * pushed matrix and pop it, leaving the caller's modelview matrix as it was. WorkingDirectory
 * changes directory on construction and goes back on destruction.
 */
#include "GlTestSupport.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "gfx/Camera.h"
#include "gfx/DrawingState.h"
#include "support/GlWindow.h"

void startGameFrame(float red, float green, float blue)
{
    openGameWindow();
    applyDrawingState();
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    Camera::instance().applyView();
}

void drawListAt(int list, double x, double y, double width, double height)
{
    glPushMatrix();
    {
        glTranslated(x, y, 0.0);
        glScaled(width, height, 1.0);
        glCallList(static_cast<GLuint>(list));
    }
    glPopMatrix();
    glFinish();
}

int textureBoundBy(int list)
{
    // Unbinding first makes a list that binds nothing report 0 rather than a leftover binding.
    glBindTexture(GL_TEXTURE_2D, 0);
    glPushMatrix();
    {
        // Zero scale collapses the geometry, so nothing shows while the binding is still recorded.
        glScaled(0.0, 0.0, 0.0);
        glCallList(static_cast<GLuint>(list));
    }
    glPopMatrix();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
}

WorkingDirectory::WorkingDirectory(const std::string& path)
{
    char current[PATH_MAX];
    if (getcwd(current, sizeof current) == nullptr || chdir(path.c_str()) != 0) {
        throw std::runtime_error("cannot change to " + path);
    }
    previous = current;
}

WorkingDirectory::~WorkingDirectory()
{
    // A destructor cannot report failure by throwing, so failing to go back aborts.
    if (chdir(previous.c_str()) != 0) {
        std::abort();
    }
}
