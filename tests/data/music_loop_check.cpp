// Plays data/audio/backgroundmusic.mp3 looped through the game's own audio
// layer (its decoder feeding SDL2_mixer) into SDL's file-writing "disk" audio
// driver, and checks the captured output across the first restart: it must be
// the decoded end of the music followed at once by its start, with no gap or
// step between them.
//
// usage: data_music_loop_check DATA_DIR CAPTURE_FILE
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "mp3_decode.h"
#include "sound/AudioLayer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR CAPTURE_FILE\n", argv[0]);
        return 2;
    }
    std::string path = std::string(argv[1]) + "/audio/backgroundmusic.mp3";
    const char* capture = argv[2];
    DecodedMusic ref = decodeMp3(path);
    if (!ref.error.empty() || ref.rate != 44100 || ref.channels != 2) {
        std::fprintf(stderr, "FAIL: expected 44100 Hz stereo music (%s)\n", ref.error.c_str());
        return 1;
    }
    const size_t n = ref.frames();

    // The disk driver writes the mixed output to a file, as fast as it is made.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture, 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::remove(capture);
    if (!BASS_Init(1, 44100, 0, nullptr, nullptr)) {
        std::fprintf(stderr, "FAIL: audio output: %s\n", SDL_GetError());
        return 1;
    }
    uint32_t music = BASS_StreamCreateFile(false, path.c_str(), 0, 0, streamLoop | streamEffects);
    if (music == 0 || !BASS_ChannelPlay(music, false)) {
        std::fprintf(stderr, "FAIL: the game's audio layer cannot play it\n");
        return 1;
    }
    // Until the play began the driver wrote silence as fast as it could: on a
    // busy machine that may be many seconds of it. Wait until a loop and a
    // half more has been written (bounded: the driver runs far faster than
    // real time).
    auto written = [&] {
        std::ifstream f(capture, std::ios::binary | std::ios::ate);
        return f ? static_cast<long long>(f.tellg()) : 0LL;
    };
    const long long wanted = written() + (long long)(n + n / 2 + 44100) * 4;
    for (int waited = 0; waited < 120000 && written() < wanted; waited += 20)
        SDL_Delay(20);
    BASS_StreamFree(music);
    Mix_CloseAudio();
    SDL_Quit();

    std::vector<short> cap;
    {
        std::ifstream f(capture, std::ios::binary | std::ios::ate);
        std::streamsize size = f ? std::streamsize(f.tellg()) : 0;
        cap.resize(size_t(size) / 2);
        f.seekg(0);
        f.read(reinterpret_cast<char*>(cap.data()), std::streamsize(cap.size() * 2));
    }
    std::remove(capture);
    // Where the first loop starts in the capture: the first frame that is not
    // the driver's leading silence, checked against the decoded start.
    size_t start = 0;
    while (start < cap.size() / 2 && cap[2 * start] == 0 && cap[2 * start + 1] == 0)
        ++start;
    const size_t window = 4410;  // 100 ms either side of the restart
    if (cap.size() / 2 < start + n + window) {
        std::fprintf(stderr, "FAIL: only %zu frames captured, the music from frame %zu\n",
                     cap.size() / 2, start);
        return 1;
    }
    auto differs = [&](size_t capFrame, size_t refFrame) {
        int worst = 0;
        for (int c = 0; c < 2; ++c)
            worst =
                std::max(worst, std::abs(cap[2 * capFrame + c] - ref.samples[2 * refFrame + c]));
        return worst;
    };
    int worstStart = 0, worstSeam = 0;
    for (size_t i = 0; i < window; ++i)
        worstStart = std::max(worstStart, differs(start + i, i));
    for (size_t i = 0; i < 2 * window; ++i) {
        size_t refFrame = (n - window + i) % n;  // decoded end, then decoded start
        worstSeam = std::max(worstSeam, differs(start + n - window + i, refFrame));
    }
    std::printf("loop starts at captured frame %zu; largest difference from the decoded music: "
                "%d at the start, %d across the restart\n",
                start, worstStart, worstSeam);
    // The layer hands the decoded samples to the output unchanged; allow a
    // rounding step all the same.
    if (worstStart > 2) {
        std::fprintf(stderr, "FAIL: the captured start is not the decoded music\n");
        return 1;
    }
    if (worstSeam > 2) {
        std::fprintf(stderr, "FAIL: the music does not run seamlessly over the loop point\n");
        return 1;
    }
    std::printf("music_loop: ok\n");
    return 0;
}
