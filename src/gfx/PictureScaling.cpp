/*
 * Resamples and halves pictures using fixed-point arithmetic. resizePicture runs two
 * one-dimensional passes, width first and then height. Each pass follows a Taps table from
 * tapsFor, which lists the source indices and 14-bit weights for every destination sample, with
 * each sample's weights summing to exactly weightOne. toByte rounds the weighted sums back to
 * bytes. textureSide picks power-of-two sides through nextPowerOfTwo, and halvePicture averages
 * blocks for each mipmap level, writing into memory the caller can reuse.
 */
#include "gfx/PictureScaling.h"

#include <algorithm>
#include <cstdint>

#include "gfx/PowerOfTwo.h"

namespace {
// Weights are fixed point: the taps of one destination sample add up to exactly
// one, so a plain colour stays exactly that colour.
const int weightBits = 14;
// 16384, so a weight of 0.75 is stored as 12288.
const int32_t weightOne = 1 << weightBits;

// For every destination sample, the source samples it is made of: those of
// sample i are index/weight[begin[i] .. begin[i + 1]).
struct Taps {
    std::vector<int> begin;
    std::vector<int> index;
    std::vector<int32_t> weight;
};

// Example, upsizing 2 to 4: the samples get taps {0:16384}, {0:12288, 1:4096}, {0:4096, 1:12288},
// {1:16384}. The edge samples clamp onto source pixels 0 and 1.
Taps tapsFor(int sourceLength, int targetLength)
{
    Taps taps;
    double ratio = static_cast<double>(sourceLength) / targetLength;
    for (int i = 0; i < targetLength; ++i) {
        taps.begin.push_back(static_cast<int>(taps.index.size()));
        std::vector<std::pair<int, double>> parts;
        // Growing or equal sizes interpolate between the two nearest source pixels. Shrinking
        // sizes average every source pixel that the destination span overlaps.
        if (targetLength >= sourceLength) {
            // Pixel centres line up, so the picture's edges stay on the texture's edges.
            double position = std::clamp((i + 0.5) * ratio - 0.5, 0.0, sourceLength - 1.0);
            int first = static_cast<int>(position);
            double fraction = position - first;
            parts.push_back({first, 1.0 - fraction});
            if (first + 1 < sourceLength) {
                parts.push_back({first + 1, fraction});
            }
        } else {
            // Destination sample i covers the source span [i * ratio, (i + 1) * ratio), and each
            // source pixel is weighted by its overlap divided by ratio. Example, 3 to 2 with ratio
            // 1.5: sample 0 takes pixel 0 at 1 / 1.5 and pixel 1 at 0.5 / 1.5.
            double low = i * ratio;
            double high = (i + 1) * ratio;
            for (int j = static_cast<int>(low); j < sourceLength && j < high; ++j) {
                double overlap = std::min(high, j + 1.0) - std::max(low, static_cast<double>(j));
                parts.push_back({j, overlap / ratio});
            }
        }
        // Rounding each weight separately can miss weightOne, so the shortfall or excess goes to
        // the heaviest tap. Example, 3 to 1: each third rounds to 5461, the total is 16383, and
        // the missing 1 goes to pixel 0.
        int32_t total = 0;
        std::size_t heaviest = taps.weight.size();
        for (const auto& part : parts) {
            int32_t weight = static_cast<int32_t>(part.second * weightOne + 0.5);
            // Zero-weight taps are dropped, such as the second tap at a clamped edge where the
            // fraction is 0.
            if (weight == 0) {
                continue;
            }
            // The strict > keeps the earliest tap when weights tie.
            if (heaviest == taps.weight.size() || weight > taps.weight[heaviest]) {
                heaviest = taps.weight.size();
            }
            taps.index.push_back(part.first);
            taps.weight.push_back(weight);
            total += weight;
        }
        taps.weight[heaviest] += weightOne - total;
    }
    taps.begin.push_back(static_cast<int>(taps.index.size()));
    return taps;
}

// Adding half of weightOne rounds to nearest. Example: 12288 * 10 + 4096 * 20 = 204800, which is
// 12.5 in units, and it becomes 13.
unsigned char toByte(int32_t sum)
{
    return static_cast<unsigned char>(std::clamp((sum + weightOne / 2) >> weightBits, 0, 255));
}

// Gives zero-filled pixels with the source's channel count, ready to be overwritten.
Picture blankLike(const Picture& source, int width, int height)
{
    Picture target;
    target.width = width;
    target.height = height;
    target.channels = source.channels;
    target.pixels.resize(target.rowBytes() * height);
    return target;
}

// Each row is resampled on its own, and every channel is summed separately into sums.
Picture resizeWidth(const Picture& source, int width)
{
    Picture target = blankLike(source, width, source.height);
    Taps taps = tapsFor(source.width, width);
    int channels = source.channels;
    for (int y = 0; y < source.height; ++y) {
        const unsigned char* from = &source.pixels[y * source.rowBytes()];
        unsigned char* to = &target.pixels[y * target.rowBytes()];
        for (int x = 0; x < width; ++x) {
            int32_t sums[4] = {0, 0, 0, 0};
            for (int t = taps.begin[x]; t < taps.begin[x + 1]; ++t) {
                const unsigned char* sample = from + taps.index[t] * channels;
                for (int c = 0; c < channels; ++c) {
                    sums[c] += taps.weight[t] * sample[c];
                }
            }
            for (int c = 0; c < channels; ++c) {
                to[x * channels + c] = toByte(sums[c]);
            }
        }
    }
    return target;
}

// Each output row is a weighted sum of whole source rows, so a tap applies to every byte of its
// row at once. sums is reused and cleared for each output row.
Picture resizeHeight(const Picture& source, int height)
{
    Picture target = blankLike(source, source.width, height);
    Taps taps = tapsFor(source.height, height);
    std::size_t rowBytes = source.rowBytes();
    std::vector<int32_t> sums(rowBytes);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int t = taps.begin[y]; t < taps.begin[y + 1]; ++t) {
            const unsigned char* row = &source.pixels[taps.index[t] * rowBytes];
            int32_t weight = taps.weight[t];
            for (std::size_t i = 0; i < rowBytes; ++i) {
                sums[i] += weight * row[i];
            }
        }
        unsigned char* to = &target.pixels[y * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            to[i] = toByte(sums[i]);
        }
    }
    return target;
}
}

// Example: a limit of 2048 gives nextPowerOfTwo(1025) = 2048, and a side of 300 wants 512, so the
// result is 512. A limit of 0 or 1 caps every side at 1.
int textureSide(int side, int maxTextureSize)
{
    // The largest power of two within the limit is the next one above half of it.
    unsigned int largest = nextPowerOfTwo(maxTextureSize > 1 ? maxTextureSize / 2 + 1 : 1);
    unsigned int wanted = nextPowerOfTwo(side > 1 ? side : 1);
    return static_cast<int>(std::min(wanted, largest));
}

// A side that does not change skips its pass, and when both sides are unchanged the result is a
// plain copy.
Picture resizePicture(const Picture& picture, int width, int height)
{
    if (width == picture.width) {
        return height == picture.height ? picture : resizeHeight(picture, height);
    }
    Picture wide = resizeWidth(picture, width);
    return height == picture.height ? wide : resizeHeight(wide, height);
}

// Sides halve rounding down, with a minimum of 1. Resizing half.pixels lets a caller keep reusing
// one buffer's capacity.
void halvePicture(const Picture& picture, Picture& half)
{
    half.width = std::max(1, picture.width / 2);
    half.height = std::max(1, picture.height / 2);
    half.channels = picture.channels;
    half.pixels.resize(half.rowBytes() * half.height);
    int channels = picture.channels;
    std::size_t rowBytes = picture.rowBytes();
    std::size_t halfRowBytes = half.rowBytes();
    for (int y = 0; y < half.height; ++y) {
        unsigned char* to = &half.pixels[y * halfRowBytes];
        // Both sides above 1: each output byte averages a 2 x 2 block, and the +2 rounds halves
        // up. Example: (10 + 11 + 12 + 13 + 2) / 4 = 12.
        if (picture.width > 1 && picture.height > 1) {
            const unsigned char* top = &picture.pixels[2 * y * rowBytes];
            const unsigned char* bottom = top + rowBytes;
            for (int x = 0; x < half.width; ++x, top += 2 * channels, bottom += 2 * channels) {
                for (int c = 0; c < channels; ++c) {
                    *to++ = static_cast<unsigned char>(
                        (top[c] + top[c + channels] + bottom[c] + bottom[c + channels] + 2) / 4);
                }
            }
        } else if (picture.width > 1) {
            // With height 1, horizontal pairs are averaged. Example: (10 + 13 + 1) / 2 = 12.
            const unsigned char* row = &picture.pixels[y * rowBytes];
            for (int x = 0; x < half.width; ++x, row += 2 * channels) {
                for (int c = 0; c < channels; ++c) {
                    *to++ = static_cast<unsigned char>((row[c] + row[c + channels] + 1) / 2);
                }
            }
        } else {
            // Reached when width is 1: rows 2y and 2y + 1 are averaged byte by byte.
            const unsigned char* top = &picture.pixels[2 * y * rowBytes];
            for (std::size_t i = 0; i < halfRowBytes; ++i) {
                to[i] = static_cast<unsigned char>((top[i] + top[i + rowBytes] + 1) / 2);
            }
        }
    }
}

Picture halvePicture(const Picture& picture)
{
    Picture half;
    halvePicture(picture, half);
    return half;
}
