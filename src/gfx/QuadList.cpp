/*
 * Builds display lists of textured unit squares. loadQuadList loads the texture through
 * loadPngFile and uploadTexture only when asked, then compiles one texture bind and one quad into
 * a new list.
 */
#include "gfx/QuadList.h"

#include <GL/gl.h>

#include "gfx/PngFile.h"
#include "gfx/TextureUpload.h"

namespace {
int loadTexture(const char* path)
{
    Picture picture;
    if (!loadPngFile(path, picture)) {
        return 0;
    }
    return static_cast<int>(uploadTexture(picture));
}
}

void loadPictureList(int& listHandle, const std::string& path)
{
    // Passing -1 makes loadQuadList load the file, so each list gets a texture of its own.
    int texture = -1;
    loadQuadList(listHandle, texture, path.c_str());
}

void loadQuadList(int& listHandle, int& textureHandle, const char* path)
{
    if (listHandle >= 0) {
        return;
    }
    if (textureHandle < 0) {
        textureHandle = loadTexture(path);
    }
    listHandle = static_cast<int>(glGenLists(1));
    // Texture row 0 is the picture's top row, hence t = 0 on the upper corners.
    glNewList(static_cast<GLuint>(listHandle), GL_COMPILE);
    {
        // Recorded in the list, so every call of the list binds this texture again.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureHandle));
        // The corners run counter-clockwise as seen from +z, which is the front face under GL_CCW,
        // so back-face culling leaves the square visible.
        glBegin(GL_QUADS);
        {
            glNormal3f(0.0f, 0.0f, 1.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2f(-0.5f, -0.5f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2f(0.5f, -0.5f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex2f(0.5f, 0.5f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(-0.5f, 0.5f);
        }
        glEnd();
    }
    glEndList();
}
