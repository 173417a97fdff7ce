/*
 * Checks a built font against every character the game letters. The build collects hasInk per
 * code, which scans each texel pair's alpha byte, then passes those flags to inksPrintedCharacters
 * and the advances to spacesPrintedCharacters; both walk printedCharacters.
 */
#include "text/GlyphInk.h"

// The pieces join with no separator, and repeated letters are simply checked again.
const char* const printedCharacters = "0123456789"
                                      "level"
                                      "game over"
                                      "roped"
                                      "paused"
                                      "P or click to go on"
                                      "tap to go on"
                                      "P pause, M music, T timing, F11 fullscreen, Escape quits"
                                      "new best!,"
                                      "standard relaxed gentle unhurried timing";

bool hasInk(const GlyphTexels& texels)
{
    // Texels are (luminance, alpha) pairs; the alpha is the coverage.
    for (std::size_t i = 1; i < texels.data.size(); i += 2) {
        if (texels.data[i] != 0) {
            return true;
        }
    }
    return false;
}

bool inksPrintedCharacters(const bool* inked)
{
    for (const char* c = printedCharacters; *c != '\0'; ++c) {
        // The space is skipped because it draws nothing.
        if (*c != ' ' && !inked[static_cast<unsigned char>(*c)]) {
            return false;
        }
    }
    return true;
}

bool spacesPrintedCharacters(const int* advances, int emPixels)
{
    for (const char* c = printedCharacters; *c != '\0'; ++c) {
        int advance = advances[static_cast<unsigned char>(*c)];
        // Example: at a 96-pixel em, 0 or 200 fails; the space is held to this too.
        if (advance <= 0 || advance > emPixels) {
            return false;
        }
    }
    return true;
}
