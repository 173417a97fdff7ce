#include "text/FontFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/DataFile.h"

namespace {
void unmapFont(FT_Stream stream)
{
    if (stream->descriptor.pointer != nullptr) {
        munmap(stream->descriptor.pointer, stream->size);
        stream->descriptor.pointer = nullptr;
        stream->base = nullptr;
        stream->size = 0;
    }
}

// The whole file mapped into memory, as FreeType maps a font it opens by
// path (reading it call by call instead makes the build some three times
// slower); null for an empty or unmappable file.
void* mapFile(int fd, unsigned long& size)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || status.st_size <= 0) {
        return nullptr;
    }
    size = static_cast<unsigned long>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}
}

FT_Error openFontFace(FT_Library library, const char* path, FT_StreamRec& stream, FT_Face* face)
{
    stream = FT_StreamRec();
    int fd = openDataFile(path);
    if (fd < 0) {
        return FT_Err_Cannot_Open_Resource;
    }
    unsigned long size = 0;
    void* mapped = mapFile(fd, size);
    close(fd);  // the mapping outlives the descriptor
    if (mapped == nullptr) {
        return FT_Err_Cannot_Open_Resource;
    }
    stream.base = static_cast<unsigned char*>(mapped);
    stream.size = size;
    stream.descriptor.pointer = mapped;
    stream.close = unmapFont;

    FT_Open_Args args = FT_Open_Args();
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    return FT_Open_Face(library, &args, 0, face);
}
