// Where the game's clock readings and its random seed come from. Played
// live: GLUT's elapsed milliseconds and the wall clock; recorded: the same,
// each reading written down; replayed: the recording's. Game takes every
// reading here (when it is made, at every tick, on a resume) and start-up
// seeds rand() with gameSeed().
#pragma once

#include <cstdint>

int32_t readGameClock();
unsigned gameSeed();

// A recording's seed, chosen before start-up: start-up takes it in place of
// the wall clock.
void fixSeed(uint32_t seed);

// Set by the display handler for the length of the game's frame: the reading
// the tick takes then is the frame's.
extern bool frameUnderway;
