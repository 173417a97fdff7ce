// The picture kinds the game must load, each as a tiny PNG together with the
// 8-bit RGB or RGBA pixels it must decode to. Shared by the decoder tests and
// the texture tests.
#pragma once

#include <string>
#include <vector>

#include "PngFixtures.h"

struct DecodeCase {
    std::string name;
    PngRecipe recipe;
    int channels;             // 3 or 4 after decoding
    std::vector<int> pixels;  // expected, row by row
};

std::vector<DecodeCase> decodeCases();
