// The GL half of a glyph: uploads its texels and compiles the display list
// that draws it at the pen and moves the pen on. Used by the glyph font's
// build; the numbers come from FreeType through GlyphTexels.
#pragma once

#include <GL/gl.h>

#include "text/GlyphTexels.h"

// Binds texture and fills level 0 with the texels, linear filters, no mipmaps.
// The caller's pixel-unpack settings are left as they were.
void uploadGlyphTexture(GLuint texture, const GlyphTexels& texels);

// One textured quad with the bitmap's top-left corner at (left, top) from the
// pen, baseline at y = 0, then a translation by advance that stays in effect.
void compileGlyphList(GLuint list, GLuint texture, const GlyphTexels& texels, int left, int top,
                      int advance);
