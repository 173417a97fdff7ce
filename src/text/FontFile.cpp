#include "text/FontFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/DataFile.h"

namespace {
// FreeType asks for count bytes at offset; a count of 0 only asks whether the
// offset may be reached, with 0 for yes.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0) {
        return offset <= stream->size ? 0 : 1;
    }
    int fd = static_cast<int>(stream->descriptor.value);
    unsigned long filled = 0;
    while (filled < count) {
        ssize_t got = pread(fd, buffer + filled, count - filled, static_cast<off_t>(offset + filled));
        if (got <= 0) {
            break;
        }
        filled += static_cast<unsigned long>(got);
    }
    return filled;
}

void closeFont(FT_Stream stream)
{
    if (stream->descriptor.value >= 0) {
        close(static_cast<int>(stream->descriptor.value));
        stream->descriptor.value = -1;
    }
}
}

FT_Error openFontFace(FT_Library library, const char* path, FT_StreamRec& stream, FT_Face* face)
{
    stream = FT_StreamRec();
    stream.descriptor.value = -1;
    int fd = openDataFile(path);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return FT_Err_Cannot_Open_Resource;
    }
    stream.size = static_cast<unsigned long>(status.st_size);
    stream.descriptor.value = fd;
    stream.read = readFont;
    stream.close = closeFont;

    FT_Open_Args args = FT_Open_Args();
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    return FT_Open_Face(library, &args, 0, face);
}
