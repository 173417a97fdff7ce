// What four full-screen textures cost Mesa, in time and resident memory:
// 1024 x 512 pictures uploaded as the game's loader does (one
// glTexImage2D per level, tightly packed rows) and drawn once, so that the
// driver has finished with them.
//   texture_cost rgba|rgb|rgbx one|mips [whole]
// rgb uploads three-byte texels (internal format GL_RGB8), as the loader
// does for pictures without alpha; rgbx gives GL_RGB8 four-byte texels;
// mips adds every level down to 1 x 1; whole sets a mipmap filter while the
// levels go up (and GL_LINEAR after), so that Mesa reserves the whole chain
// at the first level instead of level by level. The loader does not: it
// uploads faster so, but llvmpipe then draws such a texture more slowly.
#include <GL/glut.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ResidentMemory.h"

namespace {
void drawWith(GLuint texture)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glFinish();
}

GLuint newTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}
}

int main(int argc, char** argv)
{
    const char* texels = argc > 1 ? argv[1] : "rgba";
    GLenum internalFormat = strcmp(texels, "rgba") == 0 ? GL_RGBA8 : GL_RGB8;
    GLenum format = strcmp(texels, "rgb") == 0 ? GL_RGB : GL_RGBA;
    bool mips = argc > 2 && strcmp(argv[2], "mips") == 0;
    bool whole = argc > 3 && strcmp(argv[3], "whole") == 0;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("texture cost");

    // The first draw compiles the driver's code; keep it out of the figures.
    GLuint warmUp = newTexture();
    unsigned char texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    drawWith(warmUp);

    std::vector<unsigned char> pixels(1024 * 512 * 4, 128);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    long before = residentKb();
    auto start = std::chrono::steady_clock::now();
    for (int picture = 0; picture < 4; ++picture) {
        GLuint texture = newTexture();
        if (whole) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        }
        for (int level = 0, width = 1024, height = 512;; ++level) {
            glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format,
                         GL_UNSIGNED_BYTE, pixels.data());
            if (!mips || width == 1) {
                break;
            }
            width /= 2;
            height = height > 1 ? height / 2 : 1;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        drawWith(texture);
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    printf("%-4s %-9s %-5s %6.1f ms  %+6.1f MB resident for four 1024 x 512 textures\n", texels,
           mips ? "all mips" : "one level", whole ? "whole" : "", ms,
           (residentKb() - before) / 1024.0);
    return 0;
}
