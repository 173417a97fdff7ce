// Draws printf-style formatted text with a built GlyphFont, starting at the
// origin of the current modelview matrix, one line under the other.
#pragma once

#include "text/GlyphFont.h"

void printText(const GlyphFont& font, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
