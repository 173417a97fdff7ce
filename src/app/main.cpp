// Entry point: opens the one window, registers the handlers and hands control
// to GLUT's main loop for good.
#include <GL/glut.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/DesktopPause.h"
#include "app/DisplayCheck.h"
#include "app/Game.h"
#include "app/Handlers.h"
#include "app/Options.h"
#include "app/PlayerChoices.h"
#include "app/SwapControl.h"
#include "app/WindowIdentity.h"
#include "play/Timing.h"

int main(int argc, char** argv)
{
    // The game's own options are answered before GLUT opens the display, so
    // --help, --version and a mistyped option need no window.
    CommandLine options = parseCommandLine(argc, argv);
    if (!options.error.empty()) {
        fprintf(stderr, "stampedo: %s\n\n%s", options.error.c_str(), usageText().c_str());
        return 2;
    }
    if (options.has("help")) {
        fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.has("version")) {
        printf("stampedo %s\n", STAMPEDO_VERSION);
        return 0;
    }
    int timing = -1;
    if (options.has("timing")) {
        timing = findTiming(options.value("timing"));
        if (timing < 0) {
            fprintf(stderr, "stampedo: --timing is one of %s, not \"%s\"\n\n%s",
                    timingNames().c_str(), options.value("timing").c_str(), usageText().c_str());
            return 2;
        }
    }

    // Without a display freeglut would print its own line, naming the
    // program's private path; the player reads the game's instead.
    std::string noDisplay = displayProblem(argc, argv);
    if (!noDisplay.empty()) {
        fprintf(stderr, "Stampedo: %s\n", noDisplay.c_str());
        return 1;
    }
    rememberBetweenRuns(timing);
    routeGlutMessages();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Stampedo");
    setWindowIdentity(800, 600);
    disableSwapWait();
    glutPositionWindow(100, 100);

    registerHandlers();
    watchForPause();

    // A font that cannot be built is the one failure that stops the game:
    // say why, rather than leaving the player with a bare abort.
    try {
        Game::instance().startUp();
    } catch (const std::runtime_error& error) {
        fprintf(stderr, "Stampedo: %s\n", error.what());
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
