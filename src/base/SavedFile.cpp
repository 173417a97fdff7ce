#include "base/SavedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/Printable.h"
#include "base/SavedText.h"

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
// A change holds the lock for milliseconds; a game stopped in the middle of
// one must not freeze this one, which gives up after two seconds.
const int lockTries = 400;
const long lockPauseNs = 5 * 1000 * 1000;
const char* const temporaryLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const size_t temporaryLength = 6;  // mkstemp's XXXXXX

struct Variables {
    const char* folder;     // the XDG variable
    const char* underHome;  // its default under $HOME
};

Variables variablesOf(SavedKind kind)
{
    return kind == SavedSettings ? Variables{"XDG_CONFIG_HOME", ".config"}
                                 : Variables{"XDG_DATA_HOME", ".local/share"};
}

// An XDG base folder: the variable if it holds an absolute path, else the
// default under the home folder; "" when neither exists.
std::string baseFolder(Variables variables)
{
    const char* set = getenv(variables.folder);
    if (set && set[0] == '/') {
        return set;
    }
    const char* home = getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/" + variables.underHome;
    }
    return "";
}

std::string folderOf(SavedKind kind)
{
    std::string base = baseFolder(variablesOf(kind));
    return base.empty() ? base : base + "/stampedo";
}

const char* nameOf(SavedKind kind)
{
    return kind == SavedSettings ? "settings" : "best-scores";
}

std::string reason(const std::string& what)
{
    return what + ": " + strerror(errno);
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

SavedRead readPath(const std::string& path)
{
    SavedRead read;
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
    } else {
        // Never past the cap: a file of /proc says it is empty and never ends.
        char buffer[4096];
        while (read.text.size() <= largestSavedText) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                read.problem = reason("cannot read");
                break;
            }
            if (got == 0) {
                break;
            }
            read.text.append(buffer, static_cast<size_t>(got));
        }
        if (read.problem.empty()) {
            read.problem = savedTextProblem(read.text);
        }
    }
    if (!read.problem.empty()) {
        read.text.clear();
    }
    close(fd);
    return read;
}

// A temporary of this store's writes: its name and six of mkstemp's letters
// and digits, never all small letters (writeText draws again when they are),
// so that a player's own "settings.backup" is never taken for one.
bool isTemporary(const std::string& entry, const std::string& name)
{
    if (entry.size() != name.size() + 1 + temporaryLength
        || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') {
        return false;
    }
    std::string suffix = entry.substr(name.size() + 1);
    return suffix.find_first_not_of(temporaryLetters) == std::string::npos
           && suffix.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
}

// Under the lock no other game is writing, so any temporary left here is
// one whose write was killed.
void removeLeftovers(const std::string& folder, const std::string& name)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing) {
        return;
    }
    while (dirent* entry = readdir(listing)) {
        struct stat status;
        if (isTemporary(entry->d_name, name)
            && fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode)) {
            unlinkat(dirfd(listing), entry->d_name, 0);
        }
    }
    closedir(listing);
}

// The store's lock: a file beside it that is never replaced, so every game
// locks the same one. -1 when it cannot be had.
int lockStore(const std::string& path, std::string& problem)
{
    std::string lockPath = path + ".lock";
    int fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = reason("cannot open its lock " + lockPath);
        return -1;
    }
    for (int tries = 0;; ++tries) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return fd;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            problem = reason("cannot lock " + lockPath);
            break;
        }
        if (tries == lockTries) {
            problem = "another game holds its lock " + lockPath + " too long";
            break;
        }
        if (tries == 0) {
            FAULT_POINT("waiting");
        }
        timespec pause = {0, lockPauseNs};
        nanosleep(&pause, nullptr);
    }
    close(fd);
    return -1;
}

int makeTemporary(std::string& temporary, const std::string& path)
{
    for (;;) {
        temporary = path + ".XXXXXX";
        int fd = mkstemp(&temporary[0]);
        std::string suffix = temporary.substr(temporary.size() - temporaryLength);
        if (fd < 0 || suffix.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            return fd;
        }
        close(fd);
        unlink(temporary.c_str());
    }
}

// Written whole beside the old one, synced, then renamed over it.
std::string writeText(const std::string& path, const std::string& folder, const std::string& text)
{
    std::string temporary;
    int fd = makeTemporary(temporary, path);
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

// Moves what is there to the first free name of keptAsideName.
std::string keepAside(const std::string& path)
{
    for (int copy = 1; copy <= keptAsideCopies; ++copy) {
        std::string kept = keptAsideName(path, copy);
        struct stat status;
        if (lstat(kept.c_str(), &status) == 0 || errno != ENOENT) {
            continue;  // a copy kept before, or something else in the way
        }
        if (rename(path.c_str(), kept.c_str()) == 0 || errno == ENOENT) {
            return "";
        }
        return reason("cannot keep the unusable copy aside as " + kept);
    }
    return "the unusable copy is not kept: " + std::to_string(keptAsideCopies)
           + " are kept beside it already";
}
}

std::string savedPlace(SavedKind kind)
{
    std::string folder = folderOf(kind);
    return folder.empty() ? folder : folder + "/" + nameOf(kind);
}

std::string savedPlaceTold(SavedKind kind)
{
    std::string place = savedPlace(kind);
    if (!place.empty()) {
        return printable(place);
    }
    return std::string("(neither ") + variablesOf(kind).folder + " nor HOME names a folder)";
}

SavedRead readSaved(SavedKind kind)
{
    std::string path = savedPlace(kind);
    return path.empty() ? SavedRead() : readPath(path);
}

SavedOutcome changeSaved(SavedKind kind,
                         const std::function<SavedChange(const SavedRead& now)>& decide)
{
    SavedOutcome outcome;
    std::string path = savedPlace(kind);
    if (path.empty()) {
        outcome.problem = "nowhere to keep it";
        return outcome;
    }
    std::string folder = folderOf(kind);
    if (!makeFolders(folder)) {
        outcome.problem = reason("cannot make its folder");
        return outcome;
    }
    int lock = lockStore(path, outcome.problem);
    if (lock < 0) {
        return outcome;
    }
    FAULT_POINT("locked");
    removeLeftovers(folder, nameOf(kind));
    SavedChange change = decide(readPath(path));
    if (change.write) {
        if (change.keepAside) {
            outcome.problem = keepAside(path);
        }
        std::string problem = writeText(path, folder, change.text);
        outcome.written = problem.empty();
        if (!problem.empty()) {
            outcome.problem = outcome.problem.empty() ? problem : outcome.problem + "; " + problem;
        }
    }
    close(lock);
    return outcome;
}
