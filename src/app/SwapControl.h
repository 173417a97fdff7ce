// Frames follow one another as fast as the loop turns: the gesture window is
// charged a whole frame time per pointer event, so a driver that waits for
// the display's refresh would make circling nearly impossible.
#pragma once

// Asks the driver for a swap interval of 0 when the screen offers a way that
// accepts 0; otherwise leaves things as they are. Call with the window's
// context current.
void disableSwapWait();
