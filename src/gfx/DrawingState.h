// The GL state the game sets once at start-up and keeps for good: flat
// shading, filled counter-clockwise front faces, back faces culled, the depth
// test, a white clear. The tests that draw start from it too.
#pragma once

// Needs the window's context current.
void applyDrawingState();
