// Frames follow one another as fast as the loop turns, never waiting for the
// display's refresh. Pointer events no longer pay for that: the routing
// charges each frame's time once, to the first pointer event after the frame
// (input/PointerRouting), so the gesture window counts the time that really
// passed at any frame rate.
#pragma once

// Asks the driver for a swap interval of 0 when the screen offers a way that
// accepts 0; otherwise leaves things as they are. Call with the window's
// context current.
void disableSwapWait();
