// Entry point: reads the command line, checks the display, opens the one
// window and hands control to GLUT's main loop for good.
#include <GL/glut.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "app/Handlers.h"
#include "app/Options.h"
#include "app/PlayerChoices.h"
#include "app/Recording.h"
#include "app/RunStart.h"
#include "app/WindowMode.h"
#include "app/WindowScale.h"
#include "desktop/DesktopPause.h"
#include "desktop/DisplayCheck.h"
#include "desktop/DrawableSize.h"
#include "desktop/FirstMap.h"
#include "desktop/RunOptions.h"
#include "desktop/SwapControl.h"
#include "desktop/WindowIdentity.h"
#include "gfx/Camera.h"
#include "play/TimingSetting.h"

namespace {
// What the command line asks of this run.
struct RunChoices {
    int exitStatus = -1;  // set when the command line alone ends the run
    ScaleChoice scale;
    int timing = -1;  // index into timingSettings for this run; -1 for the saved one
    bool fullscreen = false;
};

// The game's own options are answered before GLUT opens the display, so
// --help, --version and a mistyped option need no window. Leaves GLUT's own
// options in argv.
RunChoices readCommandLine(int& argc, char** argv)
{
    RunChoices run;
    CommandLine options = parseCommandLine(argc, argv);
    if (!options.error.empty()) {
        fputs(usageError(options.error).c_str(), stderr);
        run.exitStatus = 2;
        return run;
    }
    if (options.has("scale") && !parseScale(options.value("scale"), run.scale)) {
        fputs(usageError("--scale takes 1 to " + std::to_string(largestScale) + " or auto, not "
                         + echoedValue(options.value("scale")))
                  .c_str(),
              stderr);
        run.exitStatus = 2;
        return run;
    }
    if (options.has("help")) {
        fputs(usageText().c_str(), stdout);
        run.exitStatus = 0;
        return run;
    }
    if (options.has("version")) {
        printf("stampedo %s\n", STAMPEDO_VERSION);
        run.exitStatus = 0;
        return run;
    }
    if (options.has("timing")) {
        run.timing = findTiming(options.value("timing"));
        if (run.timing < 0) {
            fputs(usageError("--timing is one of " + timingNames() + ", not "
                             + echoedValue(options.value("timing")))
                      .c_str(),
                  stderr);
            run.exitStatus = 2;
            return run;
        }
    }
    run.fullscreen = options.has("fullscreen");
    run.exitStatus = readRunOptions(options);
    return run;
}

// What the window needs before it is first shown: set by openWindow.
int shownWidth = 800;
int shownHeight = 600;
bool shownFullscreen = false;

void beforeShown()
{
    setWindowIdentity(shownWidth, shownHeight);
    if (shownFullscreen) {
        startFullscreen();
    }
}

// The largest scale asked for that fits the screen's work area, placed
// where it fits; an explicit --scale that does not fit says so.
WindowPlan windowFor(const RunChoices& run, const DisplayCheck& display)
{
    int wanted = run.scale.automatic ? scaleForDpi(display.dpi) : run.scale.factor;
    WindowPlan plan = planWindow(wanted, display.area);
    if (!run.scale.automatic && plan.scale < wanted) {
        fprintf(stderr,
                "stampedo: --scale %d (%dx%d) is larger than the screen's %dx%d work area; "
                "using --scale %d\n",
                wanted, 800 * wanted, 600 * wanted, display.area.width, display.area.height,
                plan.scale);
    }
    return plan;
}

// The window at the chosen scale, its identity on the X screen, its
// handlers and the ways it pauses; fullscreen if asked for.
void openWindow(int& argc, char** argv, const RunChoices& run, DisplayCheck& display)
{
    WindowPlan plan = windowFor(run, display);
    shownWidth = 800 * plan.scale;
    shownHeight = 600 * plan.scale;
    shownFullscreen = run.fullscreen;
    Camera::instance().holdSize(shownWidth, shownHeight);

    routeGlutMessages();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(shownWidth, shownHeight);
    // Placed as it is made: a window manager honours a place asked for
    // before the window is shown.
    glutInitWindowPosition(plan.x, plan.y);
    prepareFirstMap(beforeShown);
    glutCreateWindow("Stampedo");
    capDrawableSize(std::max(shownWidth, glutGet(GLUT_SCREEN_WIDTH)),
                    std::max(shownHeight, glutGet(GLUT_SCREEN_HEIGHT)));
    closeDisplayCheck(display);
    disableSwapWait();

    registerHandlers();
    watchForPause();
    followWindowManager();
}

// Start-up, then the main loop, which never returns: the return is the
// status of a start-up that failed.
int playGame()
{
    // A font that cannot be built is the one failure that stops the game:
    // say why, rather than leaving the player with a bare abort.
    try {
        Game::instance().startUp();
    } catch (const std::runtime_error& error) {
        fprintf(stderr, "stampedo: %s\n", error.what());
        return 1;
    }

    // The big picture buffers of start-up raised the C library's malloc
    // thresholds; left so, it keeps every new heap top a long game reaches,
    // a creep of a megabyte now and then. Fixed thresholds hand freed memory
    // back from here on (set only now: during loading they would cost time).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);

    glutMainLoop();
    return 0;
}
}

int main(int argc, char** argv)
{
    RunChoices run = readCommandLine(argc, argv);
    if (run.exitStatus >= 0) {
        return run.exitStatus;
    }

    // Without a display freeglut would print its own line, naming the
    // program's private path; the player reads the game's instead.
    DisplayCheck display = checkDisplay(argc, argv);
    if (!display.problem.empty()) {
        fprintf(stderr, "stampedo: %s\n", display.problem.c_str());
        return 1;
    }

    if (!replayAsked()) {
        rememberBetweenRuns(run.timing);
    }
    openWindow(argc, argv, run, display);
    startRun(desktopPlatform);
    return playGame();
}
