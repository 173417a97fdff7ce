// The game's audio layer in the browser: the same five calls, played by the
// page's Web Audio (web/audio.js), which decodes the MP3 itself. The output
// opens suspended and starts at the player's first click or key, as browsers
// allow sound only then.
#include "sound/AudioLayer.h"

extern "C" {
int webAudioInit(int rate);
uint32_t webAudioOpen(const char* path, int loop);
int webAudioPlay(uint32_t handle, int restart);
int webAudioSlide(uint32_t handle, float value, int timeMs);
int webAudioFree(uint32_t handle);
}

namespace {
const int defaultDevice = 1;
const int systemDefaultDevice = -1;
bool outputOpen = false;
}

bool BASS_Init(int device, uint32_t freq, uint32_t, void*, const void*)
{
    if (device != defaultDevice && device != systemDefaultDevice) {
        return false;
    }
    outputOpen = outputOpen || webAudioInit(static_cast<int>(freq)) != 0;
    return outputOpen;
}

const char* audioOutputProblem()
{
    return outputOpen ? "" : "the page has no Web Audio";
}

uint32_t BASS_StreamCreateFile(bool mem, const char* file, uint64_t offset, uint64_t length,
                               uint32_t flags)
{
    if (!outputOpen || mem || file == nullptr || offset != 0 || length != 0) {
        return 0;
    }
    return webAudioOpen(file, (flags & streamLoop) != 0);
}

bool BASS_ChannelPlay(uint32_t handle, bool restart)
{
    return webAudioPlay(handle, restart) != 0;
}

bool BASS_ChannelSlideAttribute(uint32_t handle, uint32_t attrib, float value, uint32_t timeMs)
{
    if (attrib != attribVolume) {
        return false;
    }
    return webAudioSlide(handle, value, static_cast<int>(timeMs)) != 0;
}

bool BASS_StreamFree(uint32_t handle)
{
    return webAudioFree(handle) != 0;
}
