// Test pictures made on the spot: PNG files of any colour type and bit depth
// written with libpng, and the broken files the game must survive, made by
// cutting and damaging good ones. Also a scratch directory to put them in.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct PngRecipe {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    // Row by row, in the file's own channel order; palette indices for
    // palette pictures; full-range values for the bit depth.
    std::vector<int> samples;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;  // tRNS of a palette picture
    bool hasTransparentColour = false;   // tRNS of a grey or RGB picture
    png_color_16 transparentColour = {};
    bool interlaced = false;
};

std::vector<unsigned char> encodePng(const PngRecipe& recipe);

// A picture of one colour, RGB or (with alpha >= 0) RGBA, 8 bits.
std::vector<unsigned char> solidPng(int width, int height, int r, int g, int b, int alpha = -1);

// Byte offset of the first chunk of that type (at its length field), or npos.
std::size_t findChunk(const std::vector<unsigned char>& png, const char* type);
// Flips a bit in the chunk's stored CRC.
void breakCrc(std::vector<unsigned char>& png, const char* type);
// Scrambles the chunk's data and stores a matching CRC, so only the content is wrong.
void scrambleChunk(std::vector<unsigned char>& png, const char* type);
// A bare signature, IHDR (8-bit RGB) and IEND claiming the given size.
std::vector<unsigned char> headerOnlyPng(uint32_t width, uint32_t height);

// A fresh directory under /tmp, removed with its contents when destroyed.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path(const std::string& name) const
    {
        return root + "/" + name;
    }
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::string makeDir(const std::string& name) const;

    std::string root;
};
