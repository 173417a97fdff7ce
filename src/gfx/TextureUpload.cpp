/*
 * Creates a GL texture from a Picture. uploadTexture sizes it to power-of-two sides within
 * GL_MAX_TEXTURE_SIZE, resampling when the picture's sides differ, then uploadLevels sends every
 * mipmap level down to 1 x 1. The caller's 2-D binding and client pixel-store state are saved
 * first and restored afterwards.
 */
#include "gfx/TextureUpload.h"

#include <GL/gl.h>

#include "gfx/PictureScaling.h"

namespace {
void uploadLevels(const Picture& top)
{
    GLenum format = top.hasAlpha() ? GL_RGBA : GL_RGB;
    GLint internalFormat = top.hasAlpha() ? GL_RGBA8 : GL_RGB8;
    // Two buffers taken in turn: each level is made from the one before.
    Picture buffers[2];
    const Picture* level = &top;
    // Example: a 4 x 2 top gives three uploads, at 4 x 2, 2 x 1 and 1 x 1. Level n + 1 is written
    // into buffers[n % 2] while it is read from top or from the other buffer, never from the
    // buffer being written.
    for (int index = 0;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, internalFormat, level->width, level->height, 0, format,
                     GL_UNSIGNED_BYTE, level->pixels.data());
        if (level->width == 1 && level->height == 1) {
            return;
        }
        Picture& next = buffers[index % 2];
        halvePicture(*level, next);
        level = &next;
    }
}
}

unsigned int uploadTexture(const Picture& picture)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    int width = textureSide(picture.width, maxSize);
    int height = textureSide(picture.height, maxSize);

    // Saved so that the new texture does not stay bound after the return.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Rows are tightly packed; whatever the caller's pixel-store state, GL
    // must read exactly them.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        // Example: a 300 x 200 picture with a limit of 2048 becomes 512 x 256 and is resampled
        // first, while a 256 x 64 picture goes up as it is. The resampled temporary lives until
        // uploadLevels returns.
        if (width == picture.width && height == picture.height) {
            uploadLevels(picture);
        } else {
            uploadLevels(resizePicture(picture, width, height));
        }
    }
    glPopClientAttrib();

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return name;
}
