#include "GlTestSupport.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "gfx/Camera.h"
#include "support/GlWindow.h"

void startGameFrame(float red, float green, float blue)
{
    openGameWindow();
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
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

LevelSize textureLevelSize(int texture, int level)
{
    return {textureLevelParameter(texture, level, GL_TEXTURE_WIDTH),
            textureLevelParameter(texture, level, GL_TEXTURE_HEIGHT)};
}

GLint textureLevelParameter(int texture, int level, GLenum parameter)
{
    GLint value = -1;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
    return value;
}

GLint textureParameter(int texture, GLenum parameter)
{
    GLint value = -1;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

std::vector<int> textureTexels(int texture, int level)
{
    LevelSize size = textureLevelSize(texture, level);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size.width) * size.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return std::vector<int>(bytes.begin(), bytes.end());
}

int textureBoundBy(int list)
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glPushMatrix();
    {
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
    if (chdir(previous.c_str()) != 0) {
        std::abort();
    }
}

int windowX(double worldX)
{
    return static_cast<int>(std::lround(400 + worldX * 8));
}

int windowY(double worldY)
{
    return static_cast<int>(std::lround(600 - worldY * 8));
}
