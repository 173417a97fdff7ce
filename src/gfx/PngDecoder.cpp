#include "gfx/PngDecoder.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
const unsigned long long maxDeflateRatio = 1032;
const png_alloc_size_t maxLibpngAllocation = 16 * 1024 * 1024;

// Known ancillary chunks, 4 letters and a 0 each; the game draws none of them.
const png_byte unusedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

struct ByteSource {
    const unsigned char* bytes;
    std::size_t size;
    std::size_t offset;
};

void readFromBytes(png_structp png, png_bytep out, png_size_t length)
{
    ByteSource* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) {
        png_error(png, "file ends early");
    }
    std::memcpy(out, source->bytes + source->offset, length);
    source->offset += length;
}

// A broken picture becomes an untextured square; nothing is printed.
void failSilently(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp)
{ }

// libpng's own buffers (rows, chunks, zlib state) are small for any picture
// the game accepts; a request beyond this comes from a lying file and fails
// like any other error instead of taking the memory.
png_voidp boundedAllocate(png_structp, png_alloc_size_t size)
{
    return size <= maxLibpngAllocation ? std::malloc(size) : nullptr;
}

void release(png_structp, png_voidp memory)
{
    std::free(memory);
}

// libpng reports errors by longjmp back into this function. The C++ objects
// it fills (the picture and the row table) belong to the caller, so no
// destructor is skipped; the only locals changed after setjmp are not read
// after the jump.
bool decodeInto(ByteSource& source, Picture& picture, std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, failSilently,
                                               ignoreWarning, nullptr, boundedAllocate, release);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    png_set_user_limits(png, maxPictureSide, maxPictureSide);
    // Only the pixels, the palette and tRNS matter to the game. Every other
    // chunk is skipped unread, so a lying chunk length (say a 1 GB tEXt after
    // the image data) cannot make libpng reserve memory for it.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unusedChunks,
                                static_cast<int>(sizeof unusedChunks / 5));
    png_set_read_fn(png, &source, readFromBytes);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<long>(width) * static_cast<long>(height) > maxPicturePixels) {
        png_error(png, "picture too large");
    }
    // Deflate packs at most 1032 bytes into one, so a file this short cannot
    // hold the pixels its header claims; refuse it before taking memory for them.
    unsigned long long packedBytes = static_cast<unsigned long long>(width) * height
                                     * png_get_channels(png, info) * png_get_bit_depth(png, info)
                                     / 8;
    if (packedBytes / maxDeflateRatio > source.size) {
        png_error(png, "file too short for its picture");
    }

    png_set_expand(png);  // palette to RGB, small grey to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channels != 3 && channels != 4)
        || rowBytes != static_cast<std::size_t>(width) * channels) {
        png_error(png, "unexpected pixel layout");
    }

    bool allocated = true;
    try {
        picture.pixels.resize(rowBytes * height);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        png_error(png, "out of memory");
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = &picture.pixels[y * rowBytes];
    }
    png_read_image(png, rows.data());
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.channels = channels;
    return true;
}
}

bool decodePng(const unsigned char* bytes, std::size_t size, Picture& picture)
{
    picture = Picture();
    if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        return false;
    }
    ByteSource source = {bytes, size, 0};
    std::vector<png_bytep> rows;
    if (!decodeInto(source, picture, rows)) {
        picture = Picture();
        return false;
    }
    return true;
}
