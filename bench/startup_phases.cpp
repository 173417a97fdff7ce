// Where the game's start-up time goes: runs the steps of the game's own
// start-up one by one with the game's library, in the game's order, and
// prints the wall time of each and the resident memory after it, up to the
// first title frame on screen; then
// takes the picture loader apart on the four full-screen pictures (decoding,
// scaling to power-of-two sides, mipmaps and upload).
//   startup_phases   (run inside the game's data folder)
#include <GL/freeglut.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "app/Game.h"
#include "gfx/Backdrop.h"
#include "gfx/PictureScaling.h"
#include "gfx/PngFile.h"
#include "gfx/TextureUpload.h"
#include "sound/Music.h"
#include "text/GlyphFont.h"

#include "BenchWindow.h"
#include "ResidentMemory.h"

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point last;
long lastFaults = 0;

// Pages touched for the first time: each is a fault, and on a virtual
// machine a dear one.
long minorFaults()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void phase(const char* name)
{
    Clock::time_point now = Clock::now();
    long faults = minorFaults();
    printf("%-34s %8.1f ms  %7.1f MB resident  %6ld page faults\n", name,
           std::chrono::duration<double, std::milli>(now - last).count(), residentKb() / 1024.0,
           faults - lastFaults);
    lastFaults = faults;
    last = Clock::now();
}
}

int main(int argc, char** argv)
{
    lastFaults = minorFaults();
    printf("%-34s %8s     %7.1f MB resident  %6ld page faults\n", "program loaded", "",
           residentKb() / 1024.0, lastFaults);
    last = Clock::now();
    openBenchWindow(argc, argv);
    glFinish();
    phase("window and GL context");
    Game::instance();  // starts the clock and loads the sprite set
    glFinish();
    phase("sprite pictures (19)");
    Backdrop::instance().loadPictures();
    glFinish();
    phase("backdrop pictures (4)");
    Music::instance().init();
    Music::instance().play("./audio/backgroundmusic.mp3");
    phase("audio output and music");
    GlyphFont::instance().build("./fonts/handwriting.ttf", 72);
    glFinish();
    phase("glyph font (128 glyphs)");
    // The rest of the game's start-up only sets GL state and spawns the
    // first stump and bull, none of which the title frame needs.
    glutMainLoopEvent();
    Game::instance().display();
    glFinish();
    phase("first title frame, swapped");

    printf("\nthe loader on the four full-screen pictures:\n");
    const char* backdrops[] = {"./images/background.png", "./images/background2.png",
                               "./images/titlescreen.png", "./images/instructions.png"};
    Picture pictures[4];
    Picture scaled[4];
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    last = Clock::now();
    for (int i = 0; i < 4; ++i) {
        loadPngFile(backdrops[i], pictures[i]);
    }
    phase("  decoding");
    for (int i = 0; i < 4; ++i) {
        int width = textureSide(pictures[i].width, maxSize);
        int height = textureSide(pictures[i].height, maxSize);
        // As in the loader: pictures authored at power-of-two sides go up as they are.
        if (width == pictures[i].width && height == pictures[i].height) {
            scaled[i] = std::move(pictures[i]);
        } else {
            scaled[i] = resizePicture(pictures[i], width, height);
        }
    }
    phase("  scaling to power-of-two sides");
    for (int i = 0; i < 4; ++i) {
        uploadTexture(scaled[i]);
    }
    glFinish();
    phase("  mipmaps and upload");
    return 0;
}
