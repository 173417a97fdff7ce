#include "sound/Mp3Stream.h"

#include <unistd.h>

#include <cstdio>

#include "base/DataFile.h"

namespace {
// Reads in a row that give nothing before the music counts as ended: a file
// that decodes to no samples must not keep the audio thread spinning.
const int maxEmptyReads = 8;

bool decoderReady()
{
    static bool ready = mpg123_init() == MPG123_OK;
    return ready;
}
}

Mp3Stream::~Mp3Stream()
{
    if (decoder != nullptr) {
        mpg123_close(decoder);
        mpg123_delete(decoder);
    }
    if (fd >= 0) {
        close(fd);
    }
}

bool Mp3Stream::open(const char* path, long rate, int channels)
{
    if (decoder != nullptr || !decoderReady()) {
        return false;
    }
    fd = openDataFile(path);
    if (fd < 0) {
        return false;
    }
    decoder = mpg123_new(nullptr, nullptr);
    if (decoder == nullptr) {
        return false;
    }
    // Left to itself the decoder tells stderr about every bad header, resync
    // and odd tag, while loading and again whenever playback reaches damage.
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(decoder);
    if (mpg123_format(decoder, rate, channels == 1 ? MPG123_MONO : MPG123_STEREO,
                      MPG123_ENC_SIGNED_16)
            != MPG123_OK
        || mpg123_open_fd(decoder, fd) != MPG123_OK) {
        return false;
    }
    // Reads up to the first frame: a file with no MPEG audio in it fails here.
    long fileRate = 0;
    int fileChannels = 0;
    int encoding = 0;
    return mpg123_getformat(decoder, &fileRate, &fileChannels, &encoding) == MPG123_OK;
}

std::size_t Mp3Stream::read(unsigned char* out, std::size_t bytes, bool loop)
{
    std::size_t filled = 0;
    int emptyReads = 0;
    if (decoder == nullptr) {
        ended = true;
    }
    while (filled < bytes && !ended) {
        std::size_t got = 0;
        int result = mpg123_read(decoder, out + filled, bytes - filled, &got);
        filled += got;
        emptyReads = got > 0 ? 0 : emptyReads + 1;
        // The end of the file, or damage the decoder cannot get past.
        bool stopped = result != MPG123_OK && result != MPG123_NEW_FORMAT;
        if (emptyReads > maxEmptyReads) {
            ended = true;
        } else if (stopped && !(loop && mpg123_seek(decoder, 0, SEEK_SET) >= 0)) {
            ended = true;
        }
    }
    return filled;
}

void Mp3Stream::rewind()
{
    ended = decoder == nullptr || mpg123_seek(decoder, 0, SEEK_SET) < 0;
}
