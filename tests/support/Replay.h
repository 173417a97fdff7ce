// Gameplay replays: the game started from a fixed seed, a table of timed
// pointer events fed through the real input handlers, and the real frames
// displayed on a clock the replay sets, one frame every frameMs. What is left
// at the end is summed up in a short text dump.
#pragma once

#include <string>
#include <vector>

enum ReplayInput {
    Motion,  // the pointer moves to (x, y), no button held
    Button,  // a press and a release of the left button at (x, y)
    Key,     // the key whose character is x pressed
};

struct ReplayEvent {
    int ms;  // handled before the first frame at or after this time
    ReplayInput input;
    int x;  // window pixels, origin top-left
    int y;
};

struct Replay {
    unsigned seed;  // what start-up would take from the wall clock
    int frameMs;
    std::vector<ReplayEvent> events;
    int endMs;       // the last frame is displayed at or before this time
    int timing = 0;  // the timing setting, an index into timingSettings
};

// Needs the game started up once in the process; each replay starts the game
// over from its seed on the title screen.
std::string playReplay(const Replay& replay);

// Screen, bulls roped, rope ends, stump and bull, one line each.
std::string dumpGame();

// The game's clocks: whether paused, the banner's timer, the time left in
// the stump's and the bull's gesture windows, the flicker's timer, the
// swing of the bull's legs.
std::string dumpClocks();

// Motion events round the window pixel (x, y): `steps` points evenly on a
// circle of radius r pixels, counter-clockwise on screen from the left,
// starting at `ms` and `everyMs` apart.
std::vector<ReplayEvent> circle(int ms, int everyMs, int x, int y, int r, int steps);

// The events of several tables, in their order.
std::vector<ReplayEvent> join(std::vector<std::vector<ReplayEvent>> parts);
