#include "text/GlyphFont.h"

#include FT_GLYPH_H

#include <stdexcept>

#include "text/FontFile.h"
#include "text/FontProblem.h"
#include "text/GlyphInk.h"
#include "text/GlyphList.h"
#include "text/GlyphTexels.h"

// The system package that carries a linked font (set by a distribution's build).
#ifndef STAMPEDO_FONT_PACKAGE
#define STAMPEDO_FONT_PACKAGE ""
#endif

namespace {
const unsigned int glyphCount = 128;
const FT_UInt dotsPerInch = 96;

// The FreeType library and face live only while the font is built; they are
// released however the build ends.
struct FreeTypeSession {
    FT_Library library = nullptr;
    FT_StreamRec file = FT_StreamRec();  // the font file, read by the face
    FT_Face face = nullptr;

    FreeTypeSession() = default;
    FreeTypeSession(const FreeTypeSession&) = delete;
    FreeTypeSession& operator=(const FreeTypeSession&) = delete;

    ~FreeTypeSession()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};
}

GlyphFont& GlyphFont::instance()
{
    static GlyphFont* font = new GlyphFont();
    return *font;
}

void GlyphFont::build(const char* path, unsigned int size)
{
    // Every failure names the file: the player has to find it to mend it.
    try {
        buildFrom(path, size);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fontProblem(path, error.what(), STAMPEDO_FONT_PACKAGE));
    }
}

void GlyphFont::buildFrom(const char* path, unsigned int size)
{
    if (textures == nullptr) {
        textures = new GLuint[glyphCount];
    }
    height = static_cast<float>(size);

    FreeTypeSession freeType;
    if (FT_Init_FreeType(&freeType.library) != 0) {
        throw std::runtime_error("FT_Init_FreeType failed");
    }
    if (openFontFace(freeType.library, path, freeType.file, &freeType.face) != 0) {
        throw std::runtime_error(
            "FT_New_Face failed (there is probably a problem with your font file)");
    }
    // Points at 96 dpi in 26.6 fixed point: 72 points make an em of 96 pixels.
    FT_F26Dot6 charSize = static_cast<FT_F26Dot6>(size) * 64;
    FT_Set_Char_Size(freeType.face, charSize, charSize, dotsPerInch, dotsPerInch);

    listBase = glGenLists(glyphCount);
    glGenTextures(glyphCount, textures);
    bool inked[glyphCount];
    for (unsigned int code = 0; code < glyphCount; ++code) {
        inked[code] = buildGlyph(freeType.face, static_cast<unsigned char>(code), listBase,
                                 textures, &advances[code]);
    }
    // A damaged file (cut short, say) can open and yet render nothing: the
    // level banner and the game-over lines would be invisible.
    if (!inksPrintedCharacters(inked)) {
        throw std::runtime_error("it draws nothing for some of the game's letters");
    }
    // A font cut short in its widths table still draws, but with no widths
    // the spaces vanish and the letters pile up.
    if (!spacesPrintedCharacters(advances, freeType.face->size->metrics.x_ppem)) {
        throw std::runtime_error(
            "it gives some of the game's letters no width, or more than an em");
    }
}

int GlyphFont::width(const char* text) const
{
    int pen = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        pen += advances[static_cast<unsigned char>(*c) % glyphCount];
    }
    return pen;
}

bool buildGlyph(FT_Face face, unsigned char code, GLuint listBase, GLuint* textures,
                int* advanceOut)
{
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        throw std::runtime_error("FT_Load_Glyph failed");
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        throw std::runtime_error("FT_Get_Glyph failed");
    }
    // Whole pixels, rounded down: the shift keeps the sign.
    int advance = static_cast<int>(face->glyph->advance.x >> 6);
    if (advanceOut != nullptr) {
        *advanceOut = advance;
    }

    // A glyph that cannot be rendered (FreeType out of memory) is drawn as
    // nothing but still moves the pen, so the rest of the line keeps its place.
    GlyphTexels texels;
    int left = 0;
    int top = 0;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        left = bitmapGlyph->left;
        top = bitmapGlyph->top;
        texels = expandBitmap(face->glyph->library, bitmapGlyph->bitmap);
    }
    FT_Done_Glyph(glyph);

    uploadGlyphTexture(textures[code], texels);
    compileGlyphList(listBase + code, textures[code], texels, left, top, advance);
    return hasInk(texels);
}
