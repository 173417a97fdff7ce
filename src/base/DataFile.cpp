#include "base/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openDataFile(const char* path)
{
    if (path == nullptr) {
        return -1;
    }
    // Non-blocking, so that opening a FIFO does not wait for a writer; on a
    // regular file the flag changes nothing.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}
