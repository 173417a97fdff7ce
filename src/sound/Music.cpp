#include "sound/Music.h"

#include "sound/AudioLayer.h"

namespace {
const int defaultOutput = 1;
const uint32_t outputRate = 44100;
}

Music& Music::instance()
{
    static Music* music = new Music();
    return *music;
}

void Music::init()
{
    BASS_Init(defaultOutput, outputRate, 0, nullptr, nullptr);
}

void Music::play(const char* path)
{
    // Nothing is checked: without an output or the file, stream stays 0 and
    // the game goes on in silence.
    BASS_StreamFree(stream);
    stream = BASS_StreamCreateFile(false, path, 0, 0, streamLoop | streamEffects);
    BASS_ChannelPlay(stream, false);
}
