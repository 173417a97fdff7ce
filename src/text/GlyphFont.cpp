#include "text/GlyphFont.h"

GlyphFont& GlyphFont::instance()
{
    static GlyphFont* font = new GlyphFont();
    return *font;
}

void GlyphFont::build(const char*, unsigned int size)
{
    height = static_cast<float>(size);
}

void buildGlyph(FT_Face, unsigned char, GLuint, GLuint*)
{
}
