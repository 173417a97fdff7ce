// The size the software renderer makes the window's buffers at. Mesa's
// llvmpipe asks the X server for the window's size (XGetGeometry) at the
// start of every frame, before the game has heard of a resize: a window made
// larger than the screen from outside, with no window manager to stop it
// (xdotool windowsize WIN 32767 32767), would cost gigabytes in that frame,
// and a failed allocation ends the program. The program answers that
// question itself for the game's window, never with more than the limit
// given; the reshape handler asks such a size back at once, and draws
// nothing meanwhile (app/WindowMode.h, windowTooLarge). Desktop program only.
#pragma once

// Once the window exists: the largest size reported for it from now on.
void capDrawableSize(int width, int height);
