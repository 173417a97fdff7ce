// The window icon's PNG files, copied into the program when it is built
// (see EmbedFiles.cmake), so the running game needs no icon file on disk.
#pragma once

#include <cstddef>

struct EmbeddedFile {
    const unsigned char* bytes;
    std::size_t size;
};

extern const EmbeddedFile windowIconFiles[];
extern const int windowIconFileCount;
