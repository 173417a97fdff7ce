// Decodes the whole background music with libmpg123, the decoder the game
// plays MP3 through (sound/Mp3Stream), with its default gapless
// handling, to interleaved 16-bit samples.
#pragma once

#include <mpg123.h>

#include <string>
#include <vector>

struct DecodedMusic {
    long rate = 0;
    int channels = 0;
    std::vector<short> samples;  // interleaved
    std::string error;

    size_t frames() const
    {
        return channels ? samples.size() / channels : 0;
    }
};

inline DecodedMusic decodeMp3(const std::string& path)
{
    DecodedMusic out;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        out.error = "mpg123_new failed";
        return out;
    }
    int encoding = 0;
    if (mpg123_open(mh, path.c_str()) != MPG123_OK
        || mpg123_getformat(mh, &out.rate, &out.channels, &encoding) != MPG123_OK) {
        out.error = std::string("cannot open or read the stream: ") + mpg123_strerror(mh);
        mpg123_delete(mh);
        return out;
    }
    // Pin the output to 16-bit at the stream's own rate and channel count.
    mpg123_format_none(mh);
    mpg123_format(mh, out.rate, out.channels, MPG123_ENC_SIGNED_16);
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        size_t got = 0;
        int rc = mpg123_read(mh, buf.data(), buf.size(), &got);
        const short* s = reinterpret_cast<const short*>(buf.data());
        out.samples.insert(out.samples.end(), s, s + got / sizeof(short));
        if (rc == MPG123_DONE)
            break;
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
            out.error = std::string("decode error: ") + mpg123_strerror(mh);
            break;
        }
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return out;
}
