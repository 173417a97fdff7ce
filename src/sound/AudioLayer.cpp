#include "sound/AudioLayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include "sound/Mp3Stream.h"

namespace {
const int defaultDevice = 1;
const int systemDefaultDevice = -1;
const int outputChannels = 2;
const int samplesPerBuffer = 2048;

struct Stream {
    std::unique_ptr<Mp3Stream> decoder;
    bool loop;
};

struct AudioState {
    bool open = false;
    long rate = 0;
    uint32_t nextHandle = 1;
    uint32_t playing = 0;  // the stream feeding SDL_mixer's music hook, 0 for none
    std::map<uint32_t, Stream> streams;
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
}
}

bool BASS_Init(int device, uint32_t freq, uint32_t, void*, const void*)
{
    AudioState& state = audio();
    if (state.open) {
        return true;
    }
    if (device != defaultDevice && device != systemDefaultDevice) {
        return false;
    }
    // SDL would otherwise turn Ctrl-C into an event that the game never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // No changes allowed: SDL converts for the device, so the music is always
    // decoded to 16-bit stereo at the rate asked for.
    if (Mix_OpenAudioDevice(static_cast<int>(freq), AUDIO_S16SYS, outputChannels, samplesPerBuffer,
                            nullptr, 0)
        != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.open = true;
    state.rate = static_cast<long>(freq);
    return true;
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
    state.streams[handle] = Stream{std::move(decoder), (flags & streamLoop) != 0};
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
