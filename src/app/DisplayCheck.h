// What a player with no X display reads: the display freeglut would open is
// tried first, so that its failure is one line of the game's own, and
// freeglut's own errors and warnings are printed as the game's lines too.
// Desktop only: a page has no display to open.
#pragma once

#include <string>

// Empty when the display that freeglut will open (named by a "-display NAME"
// among argv, else by $DISPLAY) can be opened; else why not, for the player.
std::string displayProblem(int argc, char** argv);

// Before glutInit: freeglut's messages go out as "Stampedo: ..." lines, and
// its fatal errors end the game with status 1 (as freeglut's would).
void routeGlutMessages();
