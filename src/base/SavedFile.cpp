#include "base/SavedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef STAMPEDO_FAULT_HOOKS
void (*savedWriteFault)(const char* stage) = nullptr;
#define FAULT_POINT(stage)                                                                         \
    if (savedWriteFault) {                                                                         \
        savedWriteFault(stage);                                                                    \
    }
#else
#define FAULT_POINT(stage)
#endif

namespace {
// Both texts are a few lines; anything much bigger is not one of them.
const off_t largestText = 64 * 1024;

// An XDG base folder: the variable if it holds an absolute path, else the
// default under the home folder; "" when neither exists.
std::string baseFolder(const char* variable, const char* underHome)
{
    const char* set = getenv(variable);
    if (set && set[0] == '/') {
        return set;
    }
    const char* home = getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/" + underHome;
    }
    return "";
}

std::string folderOf(SavedKind kind)
{
    std::string base = kind == SavedSettings ? baseFolder("XDG_CONFIG_HOME", ".config")
                                             : baseFolder("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base + "/stampedo";
}

std::string reason(const char* what)
{
    return std::string(what) + ": " + strerror(errno);
}

// Makes the folder and the missing ones above it.
bool makeFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

bool writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
}

std::string savedPlace(SavedKind kind)
{
    std::string folder = folderOf(kind);
    if (folder.empty()) {
        return folder;
    }
    return folder + (kind == SavedSettings ? "/settings" : "/best-scores");
}

SavedRead readSaved(SavedKind kind)
{
    SavedRead read;
    std::string path = savedPlace(kind);
    if (path.empty()) {
        return read;
    }
    // Without blocking, so a pipe or a device in its place is refused at once.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            read.found = true;
            read.problem = reason("cannot open");
        }
        return read;
    }
    read.found = true;
    struct stat status;
    if (fstat(fd, &status) != 0) {
        read.problem = reason("cannot read");
    } else if (!S_ISREG(status.st_mode)) {
        read.problem = "not a regular file";
    } else if (status.st_size > largestText) {
        read.problem = "too big to be one";
    } else {
        char buffer[4096];
        for (;;) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                read.problem = reason("cannot read");
                read.text.clear();
                break;
            }
            if (got == 0) {
                break;
            }
            read.text.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return read;
}

std::string writeSaved(SavedKind kind, const std::string& text)
{
    std::string path = savedPlace(kind);
    if (path.empty()) {
        return "no home folder to keep it in";
    }
    std::string folder = folderOf(kind);
    if (!makeFolders(folder)) {
        return reason("cannot make its folder");
    }
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        return reason("cannot write");
    }
    std::string problem;
    size_t half = text.size() / 2;
    if (fchmod(fd, 0644) != 0 || !writeAll(fd, text.data(), half)) {
        problem = reason("cannot write");
    }
    FAULT_POINT("half-written");
    if (problem.empty()
        && (!writeAll(fd, text.data() + half, text.size() - half) || fsync(fd) != 0)) {
        problem = reason("cannot write");
    }
    if (close(fd) != 0 && problem.empty()) {
        problem = reason("cannot write");
    }
    FAULT_POINT("synced");
    if (problem.empty() && rename(temporary.c_str(), path.c_str()) != 0) {
        problem = reason("cannot replace it");
    }
    if (!problem.empty()) {
        unlink(temporary.c_str());
        return problem;
    }
    FAULT_POINT("renamed");
    // The rename itself lasts only once the folder is synced too.
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return "";
}

std::string setAsideSaved(SavedKind kind)
{
    std::string path = savedPlace(kind);
    if (path.empty()) {
        return "";
    }
    if (rename(path.c_str(), (path + ".corrupt").c_str()) != 0 && errno != ENOENT) {
        return reason("cannot set it aside");
    }
    return "";
}
