#include "sound/Music.h"

#include <cstdio>

#include "base/Printable.h"
#include "sound/AudioLayer.h"

namespace {
const int defaultOutput = 1;
const uint32_t outputRate = 44100;
// Long enough that the fade makes no click, short enough to feel immediate.
const uint32_t fadeMs = 20;
}

Music& Music::instance()
{
    static Music* music = new Music();
    return *music;
}

void Music::init()
{
    if (!BASS_Init(defaultOutput, outputRate, 0, nullptr, nullptr)) {
        fprintf(stderr,
                "stampedo: no sound: the audio output cannot be opened (%s); playing on in "
                "silence\n",
                printable(audioOutputProblem()).c_str());
    }
}

void Music::play(const char* path)
{
    // Nothing is checked: without an output or the file, stream stays 0 and
    // the game goes on in silence.
    BASS_StreamFree(stream);
    stream = BASS_StreamCreateFile(false, path, 0, 0, streamLoop | streamEffects);
    if (muted) {
        BASS_ChannelSlideAttribute(stream, attribVolume, 0.0f, 0);
    }
    BASS_ChannelPlay(stream, false);
}

void Music::setMuted(bool mute)
{
    muted = mute;
    BASS_ChannelSlideAttribute(stream, attribVolume, mute ? 0.0f : 1.0f, fadeMs);
}
