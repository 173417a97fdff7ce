// The game's entry point in the browser: the desktop one less what a page has
// no use for (the swap interval, the window's identity on the X screen, the C
// library's malloc tuning). The page pauses the game through the two calls
// below. A font that cannot be built is told on the page.
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <stdexcept>

#include "app/Game.h"
#include "app/Handlers.h"
#include "app/PlayerChoices.h"

// The page's pause (web/pause.js): the page hidden or out of focus, the Pause key.
extern "C" {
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

    registerHandlers();

    try {
        Game::instance().startUp();
    } catch (const std::runtime_error& error) {
        fprintf(stderr, "Stampedo: %s\n", error.what());
        EM_ASM({ Module.showFailure("Stampedo: " + UTF8ToString($0)); }, error.what());
        return 1;
    }

    glutMainLoop();
    return 0;
}
