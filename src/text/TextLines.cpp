/*
 * Formats into the fixed buffer, which is always left terminated, then cuts the text at each
 * newline and drops bytes of 128 and above.
 */
#include "text/TextLines.h"

#include <cstdio>

namespace {
const unsigned char firstCodeWithoutGlyph = 128;
}

void formatText(char (&text)[textCapacity], const char* format, va_list args)
{
    text[0] = '\0';
    if (format == nullptr) {
        return;
    }
    if (vsnprintf(text, textCapacity, format, args) < 0) {
        text[0] = '\0';
    }
}

std::vector<std::string> splitLines(const char* text)
{
    // Starts with one empty line, so the empty text gives one empty line and "a\n" gives two.
    std::vector<std::string> lines(1);
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            lines.emplace_back();
        } else if (static_cast<unsigned char>(*c) < firstCodeWithoutGlyph) {
            lines.back().push_back(*c);
        }
    }
    return lines;
}
