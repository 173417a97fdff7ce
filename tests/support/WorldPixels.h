// Where a world point shows in the 800 x 600 window under the game's camera
// (1 unit = 8 pixels, origin top-left as on screen). Needs no GL.
#pragma once

int windowX(double worldX);
int windowY(double worldY);
