// Whether a built font can letter what the game prints: a font cut short can
// open and still render every glyph empty, which would leave the banner and
// the game-over lines invisible. Decided from the glyph texels, without GL,
// during the glyph font's build.
#pragma once

#include "text/GlyphTexels.h"

// Every character the level banner and the game-over screen print: the
// digits and the letters of "level", "game over" and "roped". The space
// needs no ink.
extern const char* const printedCharacters;

// True when some texel has coverage.
bool hasInk(const GlyphTexels& texels);

// inked[c] tells whether character code c (0 to 127) has ink; true when every
// printed character but the space does.
bool inksPrintedCharacters(const bool* inked);
