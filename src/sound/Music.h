// The background music: one file looped from start-up until the program ends.
// When it cannot play the game runs silently; only an audio output that
// cannot be opened is told, in one line on stderr, since the player may
// mend that (a missing music file stays unreported).
#pragma once

#include <cstdint>

class Music {
public:
    static Music& instance();

    void init();                  // starts the audio output, or says why it cannot
    void play(const char* path);  // replaces whatever played before
    // Silences the music or brings it back, with a fade of a few
    // milliseconds; it goes on playing silently, so unmuting resumes it
    // where it has got to.
    void setMuted(bool mute);

    uint32_t stream = 0;  // the audio layer's handle; 0 is no stream
    bool muted = false;   // set before play() to start silent

private:
    Music() = default;
};
