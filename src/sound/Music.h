// The background music: one file looped from start-up until the program ends.
// Nothing is reported when it cannot play; the game then runs silently.
#pragma once

#include <cstdint>

class Music {
public:
    static Music& instance();

    void init();                  // starts the audio output
    void play(const char* path);  // replaces whatever played before

    uint32_t stream = 0;  // the audio layer's handle; 0 is no stream

private:
    Music() = default;
};
