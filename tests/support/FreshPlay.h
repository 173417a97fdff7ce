// Putting the game's globals back to a new game or a new level, for tests
// that play more than once in one process. Needs no GL.
#pragma once

class Bull;
class Stump;

// No rope, nothing roped, the banner's timer at 0, not paused, nothing owed
// to the gesture windows, and the game on `screen`.
void resetPlay(int screen);

// The level's stump and bull replaced by these (owned from now on).
void replaceLevel(Stump* stump, Bull* bull);

// The game as start-up leaves it, but seeded with `seed`: on the title
// screen, the backdrop's flicker from its start, the first stump and bull
// spawned from the seed's first draws.
void newGame(unsigned seed);
