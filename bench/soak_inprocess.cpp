// In-process soak: the game's own library driven through its real start-up,
// input handlers and frames by a scripted player that ropes bull after bull
// with random pointer motion between, checking glGetError after every frame.
//   soak_inprocess [seconds]   (default 60; run inside the game's data folder)
// Prints the resident memory as each level starts, then the frames drawn, the
// bulls roped and the GL errors seen; when the
// time is up on the game-over screen it ends with the game's own click
// (status 0), otherwise it exits 0 when no GL error was seen and 1 if any was.
#include <GL/freeglut.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/Game.h"
#include "app/GameState.h"
#include "input/InputHandlers.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"

#include "BenchWindow.h"
#include "ResidentMemory.h"

namespace {
std::mt19937 pointerRandom(12345);  // the player's own draws leave rand() to the game
long glErrors = 0;

// World units to window pixels, the inverse of the pointer mapping.
void moveTo(float worldX, float worldY)
{
    onPassiveMotion(static_cast<int>(worldX * 8 + 400), static_cast<int>(600 - worldY * 8));
}

// Left, above, right and below the centre, just outside the dead square and
// inside the bands: the four sides of the gesture in four pointer events.
void circle(const LassoDetector& detector)
{
    float reach = detector.radius + 1.5f;
    moveTo(detector.centreX - reach, detector.centreY);
    moveTo(detector.centreX, detector.centreY + reach);
    moveTo(detector.centreX + reach, detector.centreY);
    moveTo(detector.centreX, detector.centreY - reach);
}

void wander()
{
    std::uniform_int_distribution<int> x(-20, 820);
    std::uniform_int_distribution<int> y(-20, 620);
    std::uniform_int_distribution<int> count(0, 6);
    for (int moves = count(pointerRandom); moves > 0; --moves) {
        onPassiveMotion(x(pointerRandom), y(pointerRandom));
    }
}

void play()
{
    std::bernoulli_distribution tryGesture(0.3);
    if (GameState == Title || GameState == Instructions) {
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        return;
    }
    if (GameState == Playing && tryGesture(pointerRandom)) {
        if (ropes.segments.empty()) {
            circle(*currentStump->detector);
        } else {
            circle(*currentBull->detector);
        }
        return;
    }
    wander();
}

void checkErrors(long frame)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++glErrors;
        if (glErrors <= 10) {
            fprintf(stderr, "soak: GL error 0x%04x after frame %ld (state %d)\n", error, frame,
                    GameState);
        }
    }
}
}

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? atof(argv[1]) : 60.0;
    openBenchWindow(argc, argv);
    Game::instance().startUp();
    checkErrors(0);
    // As the game's main() does after its start-up.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);

    auto start = std::chrono::steady_clock::now();
    long frame = 0;
    int levelShown = -1;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
           < seconds) {
        glutMainLoopEvent();
        play();
        Game::instance().display();
        ++frame;
        checkErrors(frame);
        if (GameState == Playing && levelShown != ropedCount) {
            levelShown = ropedCount;
            printf("level %2d at %6.1f s: %ld kB resident\n", levelShown + 1,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                   residentKb());
        }
    }
    printf("end      at %6.1f s: %ld kB resident\n",
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
           residentKb());
    printf("soak_inprocess: %ld frames in %.0f s, %d bulls roped, final state %d, %ld GL errors\n",
           frame, seconds, static_cast<int>(ropedCount), GameState, glErrors);
    fflush(stdout);
    if (glErrors == 0 && GameState == GameOver) {
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    }
    return glErrors == 0 ? 0 : 1;
}
