// The game's entry point in the browser: the desktop one less what a page has
// no use for (the swap interval, the window's identity on the X screen, the C
// library's malloc tuning), and the page's one way into the game. GLUT makes
// the canvas's GL context and nothing more: no handler is registered with it.
// The game's frames run at the browser's pace in the loop below, and the
// page's scripts (web/page.js: the canvas's size, frames, keys, the end;
// web/pointer.js: mouse, pen and touch; web/pause.js: pausing) call the
// functions exported here, which feed the handlers the desktop registers. A
// font that cannot be built is told on the page.
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <stdexcept>

#include "app/Game.h"
#include "app/Handlers.h"
#include "app/Pause.h"
#include "app/PlayerChoices.h"
#include "input/InputHandlers.h"

namespace {
int pointerX = 0;  // the pointer's last place, in drawing-buffer pixels
int pointerY = 0;

// One frame, unless the program has ended (page.js marks the page so): then
// the loop stops and the last frame stays on the canvas.
void frame()
{
    if (EM_ASM_INT({ return Module.ended ? 1 : 0; }) != 0) {
        emscripten_cancel_main_loop();
        return;
    }
    onDisplay();
    EM_ASM({ Module.frameDrawn(); });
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
        onMouseMotion(x, y);
    } else {
        onPassiveMotion(x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void buttonFromPage(int button, int pressed, int x, int y)
{
    onMouseButton(button, pressed != 0 ? GLUT_DOWN : GLUT_UP, x, y);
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
        onKey(character, pointerX, pointerY);
    } else {
        onOtherKey(character, pointerX, pointerY);
    }
}

// The page has fitted the canvas anew (web/fit.js).
EMSCRIPTEN_KEEPALIVE void reshapeFromPage(int width, int height)
{
    onReshape(width, height);
}

// The page hidden or out of focus, and the Pause key (web/pause.js).
EMSCRIPTEN_KEEPALIVE void pauseFromPage()
{
    pauseOutOfSight();
}

EMSCRIPTEN_KEEPALIVE void pauseKeyFromPage()
{
    togglePause();
}
}

int main(int argc, char** argv)
{
    rememberBetweenRuns(-1);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Stampedo");

    try {
        Game::instance().startUp();
    } catch (const std::runtime_error& error) {
        fprintf(stderr, "stampedo: %s\n", error.what());
        EM_ASM({ Module.showFailure(UTF8ToString($0)); }, error.what());
        return 1;
    }

    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    // Never returns, as GLUT's main loop would not: a return would be the
    // program's end.
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
