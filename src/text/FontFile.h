// Opens face 0 of the game's font file for FreeType without GL. The file is
// opened as a data file and handed to FreeType mapped into memory, rather
// than by path, so that only a regular file is ever opened and nothing waits
// on a pipe. Used by the glyph font's build.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// stream must stay in place until the face is released; FreeType unmaps the
// file through it then (or at once, when the face cannot be opened). Returns
// FreeType's error: 0 on success, non-zero for a path that is not a regular
// file or a file that is not a font.
FT_Error openFontFace(FT_Library library, const char* path, FT_StreamRec& stream, FT_Face* face);
