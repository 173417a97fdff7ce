// Reading textures back from GL, for tests that check what was uploaded.
#pragma once

#include <GL/gl.h>

#include <vector>

struct LevelSize {
    int width;
    int height;
};

// Each binds the texture to GL_TEXTURE_2D and leaves it bound.
LevelSize textureLevelSize(int texture, int level);
GLint textureLevelParameter(int texture, int level, GLenum parameter);
GLint textureParameter(int texture, GLenum parameter);
// RGBA bytes of one mipmap level, row after row, the first uploaded row first.
std::vector<int> textureTexels(int texture, int level);
