// A decoded picture in memory: 8-bit RGB or RGBA, rows tightly packed, the
// file's first (top) row first. Made by the PNG reading, turned into
// textures by the texture upload; plain data, no GL.
#pragma once

#include <cstddef>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<unsigned char> pixels;

    bool hasAlpha() const
    {
        return channels == 4;
    }
    std::size_t rowBytes() const
    {
        return static_cast<std::size_t>(width) * channels;
    }
    const unsigned char* pixel(int x, int y) const
    {
        return &pixels[y * rowBytes() + x * channels];
    }
};
