#include "gfx/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <new>

namespace {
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
{
}

// libpng reports errors by longjmp back into this function. The C++ objects
// it fills (the picture and the row table) belong to the caller, so no
// destructor is skipped; the only locals changed after setjmp are not read
// after the jump.
bool decodeInto(ByteSource& source, Picture& picture, std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failSilently, ignoreWarning);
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
    png_set_read_fn(png, &source, readFromBytes);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<long>(width) * static_cast<long>(height) > maxPicturePixels) {
        png_error(png, "picture too large");
    }

    png_set_expand(png);  // palette to RGB, small grey to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channels != 3 && channels != 4) ||
        rowBytes != static_cast<std::size_t>(width) * channels) {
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
