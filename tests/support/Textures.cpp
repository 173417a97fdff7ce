/*
 * Reads texture state back from the current GL context: sizes and parameters through
 * glGetTex(Level)Parameteriv, texels through glGetTexImage. textureTexels sizes its buffer with
 * textureLevelSize, so it binds the texture twice.
 */
#include "support/Textures.h"

#include <cstddef>

LevelSize textureLevelSize(int texture, int level)
{
    return {textureLevelParameter(texture, level, GL_TEXTURE_WIDTH),
            textureLevelParameter(texture, level, GL_TEXTURE_HEIGHT)};
}

GLint textureLevelParameter(int texture, int level, GLenum parameter)
{
    // Stays -1 if the query writes nothing.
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
    // Four bytes per RGBA texel, multiplied in size_t; a 64 x 32 level takes 8192 bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size.width) * size.height * 4);
    // Rows come back packed with no padding, as the buffer size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    // Each byte widens to an int from 0 to 255.
    return std::vector<int>(bytes.begin(), bytes.end());
}
