// The game's window for the in-process benchmark programs: made as the
// game's main() makes it, with the camera answering reshapes.
#pragma once

void openBenchWindow(int& argc, char** argv);
