// The game's state written after every frame (--trace, or the page's
// Module.trace), a line each (app/TraceLine): what tests and bug reports
// read instead of guessing from the picture. A replay writes the same lines
// as the game it replays. One global record; off unless asked for.
#pragma once

#include <string>

#include "app/RunFiles.h"

struct Trace {
    RunOutput output;

    // "" when tracing, else why not.
    std::string start(const std::string& name);
    // After every frame: its line, handed on at once. A trace that cannot be
    // written stops, with one line on stderr.
    void frameDone();
};

extern Trace trace;
