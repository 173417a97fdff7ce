// Frames follow one another as fast as the loop turns, never waiting for the
// display's refresh. Pointer events do not pay for that: each is charged the
// time that really passed since the last one that paid (play/GestureCharge),
// so the gesture window means the same at any frame rate.
#pragma once

// Asks the driver for a swap interval of 0 when the screen offers a way that
// accepts 0; otherwise leaves things as they are. Call with the window's
// context current.
void disableSwapWait();
