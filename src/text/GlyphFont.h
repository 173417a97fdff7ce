// A TrueType font rendered once, at start-up, into one texture and one display
// list per character code 0 to 127. Calling list listBase + c draws character
// c at the pen position and moves the pen right by its advance.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <GL/gl.h>

class GlyphFont {
public:
    static GlyphFont& instance();

    // Throws std::runtime_error naming the font file and the FreeType step
    // that failed, or saying that the font draws nothing, or gives no sound
    // width, for some character the game prints.
    void build(const char* path, unsigned int height);

    // The pen's move over the text, in glyph pixels (96 to the em): what a
    // line is scaled from to centre it.
    int width(const char* text) const;

    float height = 0.0f;         // the character size in points
    GLuint* textures = nullptr;  // 128 texture names, one per character code
    GLuint listBase = 0;         // list of character c is listBase + c
    int advances[128] = {};      // the pen's move after each character, glyph pixels

private:
    GlyphFont() = default;
    void buildFrom(const char* path, unsigned int height);
};

// True when the glyph has ink (coverage somewhere in its texture). The pen's
// move in whole pixels goes to advance when given.
bool buildGlyph(FT_Face face, unsigned char code, GLuint listBase, GLuint* textures,
                int* advance = nullptr);
