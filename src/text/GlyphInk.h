// Whether a built font can letter what the game prints: a font cut short can
// open and still render every glyph empty, which would leave the banner and
// the game-over lines invisible, or lose its glyph widths, which would pile
// the letters up. Decided from the glyph texels and advances, without GL,
// during the glyph font's build.
#pragma once

#include "text/GlyphTexels.h"

// Every character the game letters: the digits and the letters of the level
// banner, the game-over and best-score lines, the timing names, the paused
// screen and the keys on the instructions screen. The space needs no ink.
extern const char* const printedCharacters;

// True when some texel has coverage.
bool hasInk(const GlyphTexels& texels);

// inked[c] tells whether character code c (0 to 127) has ink; true when every
// printed character but the space does.
bool inksPrintedCharacters(const bool* inked);

// advances[c] is the pen's move in pixels after character code c (0 to 127);
// true when every printed character, the space too, moves it on by more than
// nothing and by no more than an em (emPixels), as any letter of a sound face
// does.
bool spacesPrintedCharacters(const int* advances, int emPixels);
