/*
 * Begins a replay if one is on; otherwise, when recording, builds the first line's header from the
 * platform, a clock seed, the timing, the music and the window's size, and then begins.
 */
#include "app/RunStart.h"

#include <ctime>

#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replayer.h"
#include "app/RunClock.h"
#include "app/Settings.h"
#include "gfx/Camera.h"
#include "play/TimingSetting.h"

void startRun(const char* platform)
{
    if (replayer.on) {
        replayer.begin();
        return;
    }
    if (!recorder.on()) {
        return;
    }
    const Camera& camera = Camera::instance();
    RecordingHeader header;
    header.platform = platform;
    header.version = gameVersion;
    header.seed = static_cast<uint32_t>(time(nullptr));
    header.timing = timingChoice;
    header.music = settings.music;
    header.width = camera.windowWidth;
    header.height = camera.windowHeight;
    // Fixed before begin, so the run plays from the seed that the header names.
    fixSeed(header.seed);
    recorder.begin(header);
}
