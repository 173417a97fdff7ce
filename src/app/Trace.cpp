/*
 * Writes one trace line per frame through a RunOutput opened under its plain name, and flushes it
 * at once.
 */
#include "app/Trace.h"

#include <cstdio>

#include "app/Game.h"
#include "app/TraceLine.h"
#include "base/Printable.h"
#include "input/Mouse.h"

Trace trace;

std::string Trace::start(const std::string& name)
{
    return output.open(name, false);
}

void Trace::frameDone()
{
    if (!output.isOpen()) {
        return;
    }
    const Game& game = Game::instance();
    const Mouse& mouse = Mouse::instance();
    output.write(traceLine(game.currentTimeMs, game.frameTime, mouse.worldX, mouse.worldY));
    std::string problem = output.flush();
    // flush closes the output when it fails, so this is told only once.
    if (!problem.empty()) {
        fprintf(stderr, "stampedo: %s; the trace stops there\n", printable(problem).c_str());
    }
}
