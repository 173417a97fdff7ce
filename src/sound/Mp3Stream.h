// One MP3 file decoded bit by bit as it plays, through libmpg123 with its
// messages switched off: a damaged file may be skipped over or end early,
// but the decoder never prints. No SDL and no GL; the audio layer feeds the
// output from it. Only regular files are opened (a pipe gives no stream).
#pragma once

#include <cstddef>

#include <mpg123.h>

class Mp3Stream {
public:
    Mp3Stream() = default;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;
    ~Mp3Stream();

    // Opens the file for 16-bit output at rate Hz in channels (1 or 2),
    // whatever the file's own; false when it cannot be played so.
    bool open(const char* path, long rate, int channels);

    // Fills out with the next samples and returns how many bytes it filled.
    // With loop the music starts again at its end, with no gap; it falls short
    // of bytes only at the end without loop, or when nothing more can be
    // decoded, after which it gives nothing.
    std::size_t read(unsigned char* out, std::size_t bytes, bool loop);

    void rewind();  // back to the start, even after the end

private:
    bool ended = false;  // nothing more will come until a rewind
    mpg123_handle* decoder = nullptr;
    int fd = -1;
};
