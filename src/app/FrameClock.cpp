/*
 * Turns two millisecond readings into one bounded step in seconds.
 */
#include "app/FrameClock.h"

FrameStep frameStep(int32_t lastMs, int32_t nowMs)
{
    // Across a wrap, last 2147483600 and now -2147483596 give 100 ms.
    uint32_t elapsedMs = static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(lastMs);
    double frameTime = elapsedMs * 0.001;
    // 300 ms gives 0.12 s and stalled; exactly 0.12 s is not a stall.
    if (frameTime > maxFrameTime) {
        return {maxFrameTime, true};
    }
    return {frameTime, false};
}
