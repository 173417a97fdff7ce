/*
 * Builds PNG files in memory for the tests and damages them in controlled ways. encodePng packs
 * each row of a PngRecipe's samples at its bit depth and hands the rows to libpng, whose write
 * callback appends to a vector. The chunk helpers walk the PNG chunk layout (4-byte big-endian
 * length, 4-byte type, data, 4-byte CRC) from just past the 8-byte signature, and spoil or
 * recompute CRCs with the CRC-32 PNG uses. ScratchDir gives the files a private directory under
 * /tmp that is removed with it.
 */
#include "PngFixtures.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
// Samples per pixel for the colour type; grey and palette pictures fall to the default and have
// one.
int channelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// libpng write callback: the io pointer is the output vector given to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output is already in memory, so libpng's flush has nothing to do.
void flushNothing(png_structp)
{ }

std::vector<png_byte> packRow(const PngRecipe& recipe, int y)
{
    int perRow = recipe.width * channelsOf(recipe.colorType);
    const int* row = &recipe.samples[static_cast<std::size_t>(y) * perRow];
    std::vector<png_byte> packed;
    // 16-bit samples are stored big-endian, high byte first.
    if (recipe.bitDepth == 16) {
        for (int i = 0; i < perRow; ++i) {
            packed.push_back(static_cast<png_byte>(row[i] >> 8));
            packed.push_back(static_cast<png_byte>(row[i] & 0xff));
        }
        return packed;
    }
    // Below 16 bits samples are packed from the high bit down, with the row rounded up to whole
    // bytes: at bit depth 2, sample 1 starts at bit 2 and is shifted by 8 - 2 - 2 = 4.
    packed.assign((perRow * recipe.bitDepth + 7) / 8, 0);
    for (int i = 0; i < perRow; ++i) {
        int bit = i * recipe.bitDepth;
        packed[bit / 8] |= static_cast<png_byte>(row[i] << (8 - recipe.bitDepth - bit % 8));
    }
    return packed;
}

uint32_t crc32Of(const unsigned char* bytes, std::size_t length)
{
    uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) {
            // Bitwise reflected CRC-32: 0u - (crc & 1) is all ones when the low bit is set, so the
            // polynomial is XORed in only then.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

uint32_t readBigEndian(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16)
           | (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
}

void putBigEndian(std::vector<unsigned char>& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

void appendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data)
{
    std::size_t at = png.size();
    png.resize(at + 12 + data.size());
    putBigEndian(png, at, static_cast<uint32_t>(data.size()));
    std::memcpy(&png[at + 4], type, 4);
    std::copy(data.begin(), data.end(), png.begin() + at + 8);
    // The CRC covers the type and data but not the length field.
    putBigEndian(png, at + 8 + data.size(), crc32Of(&png[at + 4], 4 + data.size()));
}
}

std::vector<unsigned char> encodePng(const PngRecipe& recipe)
{
    std::vector<unsigned char> out;
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < recipe.height; ++y) {
        rows.push_back(packRow(recipe, y));
    }
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) {
        rowPointers.push_back(row.data());
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back here; the structs are freed before throwing so a
    // failed fixture leaks nothing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("could not write the test picture");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colorType,
                 recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!recipe.palette.empty()) {
        png_set_PLTE(png, info, recipe.palette.data(), static_cast<int>(recipe.palette.size()));
    }
    if (!recipe.paletteAlpha.empty()) {
        png_set_tRNS(png, info, recipe.paletteAlpha.data(),
                     static_cast<int>(recipe.paletteAlpha.size()), nullptr);
    }
    if (recipe.hasTransparentColour) {
        png_color_16 colour = recipe.transparentColour;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // Header and the PLTE and tRNS chunks must be written before the image rows and the end chunk.
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<unsigned char> solidPng(int width, int height, int r, int g, int b, int alpha)
{
    PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colorType = alpha >= 0 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    for (int i = 0; i < width * height; ++i) {
        recipe.samples.insert(recipe.samples.end(), {r, g, b});
        if (alpha >= 0) {
            recipe.samples.push_back(alpha);
        }
    }
    return encodePng(recipe);
}

std::size_t findChunk(const std::vector<unsigned char>& png, const char* type)
{
    std::size_t at = 8;
    // Stops when not even a chunk's 12 bytes of framing fit, so a length that runs past the end
    // ends the search with npos.
    while (at + 12 <= png.size()) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            return at;
        }
        at += 12 + readBigEndian(png, at);
    }
    return std::string::npos;
}

void breakCrc(std::vector<unsigned char>& png, const char* type)
{
    std::size_t at = findChunk(png, type);
    // The CRC follows the data, 8 + length bytes past the chunk's length field.
    png.at(at + 8 + readBigEndian(png, at)) ^= 0x01;
}

void scrambleChunk(std::vector<unsigned char>& png, const char* type)
{
    std::size_t at = findChunk(png, type);
    uint32_t length = readBigEndian(png, at);
    for (uint32_t i = 0; i < length; ++i) {
        png.at(at + 8 + i) ^= 0x5a;
    }
    putBigEndian(png, at + 8 + length, crc32Of(&png[at + 4], 4 + length));
}

std::vector<unsigned char> headerOnlyPng(uint32_t width, uint32_t height)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header(13, 0);
    putBigEndian(header, 0, width);
    putBigEndian(header, 4, height);
    // Compression, filter and interlace bytes stay 0.
    header[8] = 8;  // bit depth
    header[9] = 2;  // RGB
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IEND", {});
    return png;
}

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the directory with owner-only
    // access.
    char name[] = "/tmp/stampedo-gfx-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        throw std::runtime_error("no scratch directory");
    }
    root = name;
}

ScratchDir::~ScratchDir()
{
    // Removal errors go into an error_code, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string ScratchDir::write(const std::string& name,
                              const std::vector<unsigned char>& bytes) const
{
    std::string file = path(name);
    // Parent directories are made so names with slashes work.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string ScratchDir::makeDir(const std::string& name) const
{
    std::filesystem::create_directories(path(name));
    return path(name);
}
