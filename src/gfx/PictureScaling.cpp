#include "gfx/PictureScaling.h"

#include <algorithm>
#include <cmath>

namespace {
struct Tap {
    int index;
    float weight;
};

// For every destination sample, the source samples it is made of.
std::vector<std::vector<Tap>> tapsFor(int sourceLength, int targetLength)
{
    std::vector<std::vector<Tap>> taps(targetLength);
    double ratio = static_cast<double>(sourceLength) / targetLength;
    for (int i = 0; i < targetLength; ++i) {
        if (targetLength >= sourceLength) {
            // Pixel centres line up, so the picture's edges stay on the texture's edges.
            double position = std::clamp((i + 0.5) * ratio - 0.5, 0.0, sourceLength - 1.0);
            int first = static_cast<int>(position);
            float fraction = static_cast<float>(position - first);
            taps[i].push_back({first, 1.0f - fraction});
            if (fraction > 0.0f) {
                taps[i].push_back({first + 1, fraction});
            }
        } else {
            double low = i * ratio;
            double high = (i + 1) * ratio;
            for (int j = static_cast<int>(low); j < sourceLength && j < high; ++j) {
                double overlap = std::min(high, j + 1.0) - std::max(low, static_cast<double>(j));
                if (overlap > 0.0) {
                    taps[i].push_back({j, static_cast<float>(overlap / ratio)});
                }
            }
        }
    }
    return taps;
}

unsigned char toByte(float value)
{
    return static_cast<unsigned char>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

Picture resizeWidth(const Picture& source, int width)
{
    Picture target;
    target.width = width;
    target.height = source.height;
    target.channels = source.channels;
    target.pixels.resize(target.rowBytes() * target.height);
    std::vector<std::vector<Tap>> taps = tapsFor(source.width, width);
    int channels = source.channels;
    for (int y = 0; y < source.height; ++y) {
        const unsigned char* from = &source.pixels[y * source.rowBytes()];
        unsigned char* to = &target.pixels[y * target.rowBytes()];
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                float sum = 0.0f;
                for (const Tap& tap : taps[x]) {
                    sum += tap.weight * from[tap.index * channels + c];
                }
                to[x * channels + c] = toByte(sum);
            }
        }
    }
    return target;
}

Picture resizeHeight(const Picture& source, int height)
{
    Picture target;
    target.width = source.width;
    target.height = height;
    target.channels = source.channels;
    target.pixels.resize(target.rowBytes() * height);
    std::vector<std::vector<Tap>> taps = tapsFor(source.height, height);
    std::size_t rowBytes = source.rowBytes();
    for (int y = 0; y < height; ++y) {
        unsigned char* to = &target.pixels[y * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            float sum = 0.0f;
            for (const Tap& tap : taps[y]) {
                sum += tap.weight * source.pixels[tap.index * rowBytes + i];
            }
            to[i] = toByte(sum);
        }
    }
    return target;
}
}

int textureSide(int side, int maxTextureSize)
{
    int largest = 1;
    while (largest <= maxTextureSize / 2) {
        largest *= 2;
    }
    int result = 1;
    while (result < side && result < largest) {
        result *= 2;
    }
    return result;
}

Picture resizePicture(const Picture& picture, int width, int height)
{
    Picture result = picture;
    if (width != result.width) {
        result = resizeWidth(result, width);
    }
    if (height != result.height) {
        result = resizeHeight(result, height);
    }
    return result;
}

Picture halvePicture(const Picture& picture)
{
    Picture half;
    half.width = std::max(1, picture.width / 2);
    half.height = std::max(1, picture.height / 2);
    half.channels = picture.channels;
    half.pixels.resize(half.rowBytes() * half.height);
    // Steps to the neighbour in x and y; 0 on a side that is already 1.
    int stepX = picture.width > 1 ? picture.channels : 0;
    std::size_t stepY = picture.height > 1 ? picture.rowBytes() : 0;
    int count = (stepX != 0 ? 2 : 1) * (stepY != 0 ? 2 : 1);
    for (int y = 0; y < half.height; ++y) {
        const unsigned char* row = &picture.pixels[(picture.height > 1 ? 2 * y : y) * picture.rowBytes()];
        unsigned char* to = &half.pixels[y * half.rowBytes()];
        for (int x = 0; x < half.width; ++x) {
            const unsigned char* block = row + (picture.width > 1 ? 2 * x : x) * picture.channels;
            for (int c = 0; c < picture.channels; ++c) {
                int sum = block[c];
                if (stepX != 0) {
                    sum += block[stepX + c];
                }
                if (stepY != 0) {
                    sum += block[stepY + c];
                }
                if (stepX != 0 && stepY != 0) {
                    sum += block[stepY + stepX + c];
                }
                to[x * picture.channels + c] = static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
    return half;
}
