#include "sound/AudioLayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "sound/Mp3Stream.h"

namespace {
const int defaultDevice = 1;
const int systemDefaultDevice = -1;
const int outputChannels = 2;
const int samplesPerBuffer = 2048;

struct Stream {
    std::unique_ptr<Mp3Stream> decoder;
    bool loop = false;
    // Set by the game's thread, followed by the audio thread: the volume to
    // reach and how far it moves per sample frame on the way.
    std::atomic<float> targetVolume{1.0f};
    std::atomic<float> volumeStep{1.0f};
    float volume = 1.0f;  // where the audio thread has got to
};

struct AudioState {
    bool open = false;
    long rate = 0;
    uint32_t nextHandle = 1;
    uint32_t playing = 0;  // the stream feeding SDL_mixer's music hook, 0 for none
    std::map<uint32_t, Stream> streams;
    std::string problem;  // why the output could not be opened
};

AudioState& audio()
{
    static AudioState* state = new AudioState();
    return *state;
}

// Opening the output without a sound card makes ALSA (and SDL's disk driver)
// write to stderr; the game promises silence, so stderr points at /dev/null
// while the output opens.
class QuietStderr {
public:
    QuietStderr()
    {
        fflush(stderr);
        saved = dup(STDERR_FILENO);
        int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && devNull >= 0) {
            dup2(devNull, STDERR_FILENO);
        }
        if (devNull >= 0) {
            close(devNull);
        }
    }

    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    ~QuietStderr()
    {
        if (saved >= 0) {
            fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }

private:
    int saved;
};

Stream* findStream(uint32_t handle)
{
    auto found = audio().streams.find(handle);
    return found == audio().streams.end() ? nullptr : &found->second;
}

// SDL_mixer's music hook, on the audio thread with the output locked: the
// buffer comes in silent, and whatever the stream cannot fill stays so.
void feedMusic(void* playing, Uint8* buffer, int bytes)
{
    Stream* stream = static_cast<Stream*>(playing);
    stream->decoder->read(buffer, static_cast<std::size_t>(bytes), stream->loop);
    float target = stream->targetVolume.load();
    if (stream->volume == 1.0f && target == 1.0f) {
        return;  // the music as decoded, untouched
    }
    float step = stream->volumeStep.load();
    Sint16* samples = reinterpret_cast<Sint16*>(buffer);
    int frames = bytes / static_cast<int>(sizeof(Sint16) * outputChannels);
    for (int i = 0; i < frames; ++i) {
        if (stream->volume < target) {
            stream->volume = std::min(target, stream->volume + step);
        } else if (stream->volume > target) {
            stream->volume = std::max(target, stream->volume - step);
        }
        for (int c = 0; c < outputChannels; ++c) {
            Sint16& sample = samples[i * outputChannels + c];
            sample = static_cast<Sint16>(std::lround(sample * stream->volume));
        }
    }
}
}

bool BASS_Init(int device, uint32_t freq, uint32_t, void*, const void*)
{
    AudioState& state = audio();
    if (state.open) {
        return true;
    }
    if (device != defaultDevice && device != systemDefaultDevice) {
        state.problem = "no such device";
        return false;
    }
    // SDL would otherwise turn Ctrl-C into an event that the game never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.problem = SDL_GetError();
        return false;
    }
    // No changes allowed: SDL converts for the device, so the music is always
    // decoded to 16-bit stereo at the rate asked for.
    if (Mix_OpenAudioDevice(static_cast<int>(freq), AUDIO_S16SYS, outputChannels, samplesPerBuffer,
                            nullptr, 0)
        != 0) {
        state.problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.open = true;
    state.problem.clear();
    state.rate = static_cast<long>(freq);
    return true;
}

const char* audioOutputProblem()
{
    return audio().problem.c_str();
}

uint32_t BASS_StreamCreateFile(bool mem, const char* file, uint64_t offset, uint64_t length,
                               uint32_t flags)
{
    AudioState& state = audio();
    if (!state.open || mem || file == nullptr || offset != 0 || length != 0) {
        return 0;
    }
    std::unique_ptr<Mp3Stream> decoder(new Mp3Stream());
    if (!decoder->open(file, state.rate, outputChannels)) {
        return 0;
    }
    uint32_t handle = state.nextHandle++;
    Stream& stream = state.streams[handle];
    stream.decoder = std::move(decoder);
    stream.loop = (flags & streamLoop) != 0;
    return handle;
}

bool BASS_ChannelPlay(uint32_t handle, bool restart)
{
    AudioState& state = audio();
    Stream* stream = findStream(handle);
    if (stream == nullptr) {
        return false;
    }
    if (!restart && state.playing == handle) {
        return true;
    }
    // The hook is set and cleared with the output locked: once it is
    // cleared, the audio thread no longer touches the decoder.
    Mix_HookMusic(nullptr, nullptr);
    stream->decoder->rewind();
    Mix_HookMusic(feedMusic, stream);
    state.playing = handle;
    return true;
}

bool BASS_ChannelSlideAttribute(uint32_t handle, uint32_t attrib, float value, uint32_t timeMs)
{
    AudioState& state = audio();
    Stream* stream = findStream(handle);
    if (stream == nullptr || attrib != attribVolume) {
        return false;
    }
    value = std::max(0.0f, std::min(1.0f, value));
    float frames = static_cast<float>(state.rate) * static_cast<float>(timeMs) / 1000.0f;
    // The step first, so the audio thread never heads for the new volume at
    // the old pace.
    stream->volumeStep.store(frames >= 1.0f ? 1.0f / frames : 1.0f);
    stream->targetVolume.store(value);
    return true;
}

bool BASS_StreamFree(uint32_t handle)
{
    AudioState& state = audio();
    Stream* stream = findStream(handle);
    if (stream == nullptr) {
        return false;
    }
    if (state.playing == handle) {
        Mix_HookMusic(nullptr, nullptr);
        state.playing = 0;
    }
    state.streams.erase(handle);
    return true;
}
