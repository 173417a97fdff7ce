/*
 * Checks the run options before any window opens and sets up the replay, recording or trace they
 * ask for. Once the window is up, it starts the recording or the replay. readRunOptions must run
 * first: startRunOptions relies on replayer.on and recorder.on(), which only that loading and
 * opening set. Each refusal prints one stampedo line and gives an exit status: 2 for a mistyped
 * command or an unreadable replay, and 1 when a record or trace file cannot be opened.
 */
#include "desktop/RunOptions.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replayer.h"
#include "app/RunClock.h"
#include "app/Settings.h"
#include "app/Trace.h"
#include "base/Printable.h"
#include "gfx/Camera.h"
#include "play/TimingSetting.h"

namespace {
// The line names the player's files: shown as printable text.
int refuse(const std::string& line, int status = 2)
{
    fprintf(stderr, "stampedo: %s\n", printable(line).c_str());
    return status;
}

// Options that cannot go together are a mistyped command, told as any other.
int usage(const std::string& problem)
{
    fputs(usageError(problem).c_str(), stderr);
    return 2;
}

// Returns -1 when the replay is loaded, as readRunOptions does; otherwise it returns refuse's 2.
int loadReplay(const std::string& name, bool fast)
{
    std::string text;
    std::string problem = readRunInput(name, recordingSizeCap, text);
    if (!problem.empty()) {
        return refuse("cannot replay " + name + ": " + problem);
    }
    std::string note;
    problem = replayer.load(std::move(text), desktopPlatform, note);
    if (!problem.empty()) {
        return refuse("cannot replay " + name + ": " + problem);
    }
    // A replay that comes with a note still loads: the note is printed after the file's name, and
    // the run goes on.
    if (!note.empty()) {
        fprintf(stderr, "stampedo: %s\n", printable(name + " " + note).c_str());
    }
    replayer.fast = fast;
    return -1;
}
}

int readRunOptions(const CommandLine& options)
{
    bool replay = options.has("replay");
    if (replay && options.has("record")) {
        return usage("--record and --replay cannot go together");
    }
    if (replay && options.has("timing")) {
        return usage("--replay plays the recording's own timing: --timing cannot go with it");
    }
    if (options.has("fast") && !replay) {
        return usage("--fast goes with --replay");
    }
    if (replay) {
        int status = loadReplay(options.value("replay"), options.has("fast"));
        if (status >= 0) {
            return status;
        }
    }
    if (options.has("record")) {
        std::string problem = recorder.open(options.value("record"));
        if (!problem.empty()) {
            return refuse("cannot record: " + problem, 1);
        }
        // Put in place at any exit (Escape, a click after the game is over,
        // the window closed), or removed if the game never started.
        atexit([] { recorder.finish(); });
    }
    if (options.has("trace")) {
        std::string problem = trace.start(options.value("trace"));
        if (!problem.empty()) {
            return refuse("cannot trace: " + problem, 1);
        }
    }
    return -1;
}

void startRunOptions()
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
    header.platform = desktopPlatform;
    header.version = gameVersion;
    // The seed comes from the wall clock in seconds. It is stored in the header and fixed for this
    // run before the recorder begins.
    header.seed = static_cast<uint32_t>(time(nullptr));
    header.timing = timingChoice;
    header.music = settings.music;
    // The recording's size is the window's size at this moment, which is why this waits until the
    // window is open.
    header.width = camera.windowWidth;
    header.height = camera.windowHeight;
    fixSeed(header.seed);
    recorder.begin(header);
}

bool replayAsked()
{
    return replayer.on;
}
