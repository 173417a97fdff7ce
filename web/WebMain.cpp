// The game's entry point in the browser: the desktop one less what a page has
// no use for (the swap interval, the window's identity on the X screen, the C
// library's malloc tuning), and the page's one way into the game. GLUT makes
// the canvas's GL context and nothing more: no handler is registered with it.
// The game's frames run at the browser's pace in the loop below, and the
// page's scripts (web/page.js: the canvas's size, frames, keys, the end;
// web/pointer.js: mouse, pen and touch; web/pause.js: pausing) call the
// functions exported here, which feed the live input (input/LiveInput) as
// the desktop's handlers do. A font that cannot be built is told on the page.
// What the desktop's command line asks with --trace, --record and --replay,
// the page asks with Module properties set before the game starts:
// Module.trace and Module.recording (an array or a function) take the lines,
// Module.replay holds a recording made in a page, and Module.replayFast
// plays it several frames to each of the browser's rather than at its
// recorded pace.
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "app/Handlers.h"
#include "app/Pause.h"
#include "app/PlayerChoices.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replayer.h"
#include "app/RunStart.h"
#include "app/Trace.h"
#include "input/LiveInput.h"

namespace {
int pointerX = 0;  // the pointer's last place, in drawing-buffer pixels
int pointerY = 0;

// A fast replay plays this many of its frames in each of the browser's.
const int fastFrames = 8;

// One frame, unless the program has ended (page.js marks the page so): then
// the loop stops and the last frame stays on the canvas. A replay's frame
// waits for its time to come.
void frame()
{
    for (int i = 0; i < (replayer.fast ? fastFrames : 1); ++i) {
        if (EM_ASM_INT({ return Module.ended ? 1 : 0; }) != 0) {
            emscripten_cancel_main_loop();
            return;
        }
        if (replayer.waitBeforeFrame() > 0) {
            return;
        }
        onDisplay();
        EM_ASM({ Module.frameDrawn(); });
    }
}
}

// The page calls these only while the game runs: after its start, before its
// end. Places are in the canvas's drawing-buffer pixels.
extern "C" {
EMSCRIPTEN_KEEPALIVE void pointerMovedFromPage(int x, int y, int buttonHeld)
{
    pointerX = x;
    pointerY = y;
    if (buttonHeld != 0) {
        liveMotion(x, y);
    } else {
        livePassiveMotion(x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void buttonFromPage(int button, int pressed, int x, int y)
{
    liveMouseButton(button, pressed != 0 ? GLUT_DOWN : GLUT_UP, x, y);
}

// The pointer now in use is a finger (1) or a mouse or pen (0): the paused
// screen asks for a tap or a click.
EMSCRIPTEN_KEEPALIVE void pointerKindFromPage(int touch)
{
    gamePause.byTouch = touch != 0;
}

// A character key (its ASCII code) pressed or released; the page has dropped
// the repeats of a held key.
EMSCRIPTEN_KEEPALIVE void keyFromPage(int key, int pressed)
{
    unsigned char character = static_cast<unsigned char>(key);
    if (pressed != 0) {
        liveKey(character, pointerX, pointerY);
    } else {
        liveKeyUp(character, pointerX, pointerY);
    }
}

// The page has fitted the canvas anew (web/fit.js).
EMSCRIPTEN_KEEPALIVE void reshapeFromPage(int width, int height)
{
    liveReshape(width, height);
}

// The page hidden or out of focus, and the Pause key (web/pause.js).
EMSCRIPTEN_KEEPALIVE void pauseFromPage()
{
    liveOutOfSight();
}

EMSCRIPTEN_KEEPALIVE void pauseKeyFromPage()
{
    livePauseKey();
}
}

namespace {
bool moduleHas(const char* name)
{
    return EM_ASM_INT({ return Module[UTF8ToString($0)] != null ? 1 : 0; }, name) != 0;
}

// The page's trace, recording or replay, as the Module asks; "" when set, else
// why the game cannot start.
std::string readRunProperties()
{
    if (moduleHas("trace")) {
        std::string problem = trace.start("trace");
        if (!problem.empty()) {
            return problem;
        }
    }
    if (moduleHas("replay")) {
        std::string text;
        std::string problem = readRunInput("replay", recordingSizeCap, text);
        std::string note;
        if (problem.empty()) {
            problem = replayer.load(std::move(text), pagePlatform, note);
        }
        if (!problem.empty()) {
            return "the replay cannot be played: " + problem;
        }
        if (!note.empty()) {
            fprintf(stderr, "stampedo: the replay was %s\n", note.c_str());
        }
        replayer.fast = moduleHas("replayFast");
    } else if (moduleHas("recording")) {
        return recorder.open("recording");
    }
    return "";
}

void fail(const std::string& problem)
{
    fprintf(stderr, "stampedo: %s\n", problem.c_str());
    EM_ASM({ Module.showFailure(UTF8ToString($0)); }, problem.c_str());
}
}

int main(int argc, char** argv)
{
    std::string problem = readRunProperties();
    if (!problem.empty()) {
        fail(problem);
        return 1;
    }
    if (!replayer.on) {
        rememberBetweenRuns(-1);
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Stampedo");
    startRun(pagePlatform);

    try {
        Game::instance().startUp();
    } catch (const std::runtime_error& error) {
        fail(error.what());
        return 1;
    }

    liveReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    // Never returns, as GLUT's main loop would not: a return would be the
    // program's end.
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
