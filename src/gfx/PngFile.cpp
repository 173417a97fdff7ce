#include "gfx/PngFile.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "base/DataFile.h"
#include "gfx/PngDecoder.h"

namespace {
// Far beyond any picture the decoder accepts; keeps a huge file from being
// read whole into memory.
const off_t maxFileBytes = 256L * 1024 * 1024;

// The signature and the IHDR chunk that must follow it: length, type, 13
// bytes of header, CRC.
const std::size_t headBytes = 8 + 4 + 4 + 13 + 4;

unsigned long bigEndian(const unsigned char* bytes)
{
    return static_cast<unsigned long>(bytes[0]) << 24 | static_cast<unsigned long>(bytes[1]) << 16
           | static_cast<unsigned long>(bytes[2]) << 8 | bytes[3];
}

// What can be told from the first bytes alone: a PNG signature, then an image
// header of the right length with a size the decoder would take and a pixel
// format that exists. Anything else (most of all a file that is no picture at
// all) is refused before the rest is read.
bool headLooksRight(const unsigned char* head)
{
    if (png_sig_cmp(head, 0, 8) != 0 || bigEndian(head + 8) != 13
        || std::memcmp(head + 12, "IHDR", 4) != 0) {
        return false;
    }
    unsigned long width = bigEndian(head + 16);
    unsigned long height = bigEndian(head + 20);
    if (width == 0 || height == 0 || width > static_cast<unsigned long>(maxPictureSide)
        || height > static_cast<unsigned long>(maxPictureSide)
        || static_cast<long>(width * height) > maxPicturePixels) {
        return false;
    }
    int bitDepth = head[24];
    int colourType = head[25];
    bool depthFits = false;
    switch (colourType) {
    case 0:  // grey
        depthFits =
            bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
        break;
    case 3:  // palette
        depthFits = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        break;
    case 2:  // RGB
    case 4:  // grey and alpha
    case 6:  // RGBA
        depthFits = bitDepth == 8 || bitDepth == 16;
        break;
    default:
        break;
    }
    // Compression and filter method 0 are the only ones; interlacing is 0 or 1.
    return depthFits && head[26] == 0 && head[27] == 0 && head[28] <= 1;
}

bool readFully(int fd, unsigned char* into, std::size_t size)
{
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t got = read(fd, into + filled, size - filled);
        if (got <= 0) {
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

bool readPngBytes(int fd, std::vector<unsigned char>& bytes)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || status.st_size > maxFileBytes
        || status.st_size < static_cast<off_t>(headBytes)) {
        return false;
    }
    unsigned char head[headBytes];
    if (!readFully(fd, head, headBytes) || !headLooksRight(head)) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::memcpy(bytes.data(), head, headBytes);
    return readFully(fd, bytes.data() + headBytes, bytes.size() - headBytes);
}
}

bool loadPngFile(const char* path, Picture& picture)
{
    picture = Picture();
    int fd = openDataFile(path);
    if (fd < 0) {
        return false;
    }
    std::vector<unsigned char> bytes;
    bool read = readPngBytes(fd, bytes);
    close(fd);
    return read && decodePng(bytes.data(), bytes.size(), picture);
}
