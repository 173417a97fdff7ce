/*
 * RunOutput holds lines in pending until each flush writes them; at finish it syncs, closes and
 * renames NAME.part to NAME. readRunInput reads a whole regular file under a size cap. Each
 * reports a problem as one line, "" on success, ending in the system's error text where there is
 * one.
 */
#include "app/RunFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
std::string reason(const std::string& what)
{
    return what + ": " + strerror(errno);
}

std::string tooLarge(size_t maxSize)
{
    // A cap of exactly 64 MiB reads "larger than 64 MiB"; a cap of 1000 reads "larger than 1000
    // bytes".
    return "larger than "
           + (maxSize % (1u << 20) == 0 ? std::to_string(maxSize >> 20) + " MiB"
                                        : std::to_string(maxSize) + " bytes");
}
}

std::string RunOutput::open(const std::string& name, bool partUntilDone)
{
    named = name;
    part = partUntilDone;
    // Standard output is used only with no part file, as it cannot be renamed into place; a part
    // output named - writes -.part. The e flag asks for close-on-exec.
    if (name == "-" && !partUntilDone) {
        file = stdout;
    } else {
        std::string path = part ? name + ".part" : name;
        file = fopen(path.c_str(), "we");
        if (file == nullptr) {
            return reason("cannot write " + path);
        }
    }
    opened = true;
    return "";
}

std::string RunOutput::flush()
{
    if (!opened) {
        return "";
    }
    bool written = fwrite(pending.data(), 1, pending.size(), file) == pending.size();
    pending.clear();
    if (written && fflush(file) == 0) {
        return "";
    }
    // After a failure the file is closed and opened is false, so each later flush returns "" and
    // writes nothing: one message, then the output stops.
    std::string problem = reason("cannot write " + (part ? named + ".part" : named));
    if (file != stdout) {
        fclose(file);
    }
    file = nullptr;
    opened = false;
    return problem;
}

std::string RunOutput::finish()
{
    std::string problem = flush();
    // A failed flush has already closed the file, so no rename happens and the .part file stays.
    if (!opened) {
        return problem;
    }
    opened = false;
    if (file == stdout) {
        return "";
    }
    // Flushed every frame for whoever follows it; synced once, at the end,
    // so that the name only ever holds a whole recording.
    if (fsync(fileno(file)) != 0 && errno != EINVAL) {
        problem = reason("cannot write " + named);
    }
    if (fclose(file) != 0 && problem.empty()) {
        problem = reason("cannot write " + named);
    }
    file = nullptr;
    if (problem.empty() && part && rename((named + ".part").c_str(), named.c_str()) != 0) {
        problem = reason("cannot rename " + named + ".part to " + named);
    }
    return problem;
}

void RunOutput::discard()
{
    if (!opened) {
        return;
    }
    opened = false;
    pending.clear();
    if (file != stdout) {
        fclose(file);
        if (part) {
            unlink((named + ".part").c_str());
        }
    }
    file = nullptr;
}

std::string readRunInput(const std::string& name, size_t maxSize, std::string& text)
{
    text.clear();
    // Without blocking, so a pipe or a device in its place is refused at once.
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return strerror(errno);
    }
    std::string problem;
    struct stat status;
    // The checks judge the opened descriptor, the very file that is then read; the signed st_size
    // is widened to unsigned before comparing.
    if (fstat(fd, &status) != 0) {
        problem = strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = "not a regular file";
    } else if (static_cast<unsigned long long>(status.st_size) > maxSize) {
        problem = tooLarge(maxSize);
    }
    char buffer[65536];
    // The cap is checked again as bytes arrive, since the file can grow after fstat; a read cut
    // off by a signal is retried.
    while (problem.empty()) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            problem = strerror(errno);
        } else if (got == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(got) > maxSize) {
            problem = tooLarge(maxSize);
        } else {
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    // On any problem the caller gets no part of the file.
    if (!problem.empty()) {
        text.clear();
    }
    return problem;
}
