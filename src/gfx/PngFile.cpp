#include "gfx/PngFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "gfx/PngDecoder.h"

namespace {
// Far beyond any picture the decoder accepts; keeps a huge file from being
// read whole into memory.
const off_t maxFileBytes = 256L * 1024 * 1024;

bool readWholeFile(int fd, std::vector<unsigned char>& bytes)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxFileBytes) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got <= 0) {
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}
}

bool loadPngFile(const char* path, Picture& picture)
{
    picture = Picture();
    // Non-blocking so that opening a FIFO does not wait for a writer.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::vector<unsigned char> bytes;
    bool read = readWholeFile(fd, bytes);
    close(fd);
    return read && decodePng(bytes.data(), bytes.size(), picture);
}
