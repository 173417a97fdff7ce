// The frame clock's arithmetic: exact steps up to 120 ms, the clamp above,
// and a wrap of the millisecond counter.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/FrameClock.h"

TEST(ClockStep, StepsClampAndWrap)
{
    struct Case {
        const char* name;
        int32_t lastMs;
        int32_t nowMs;
        double frameTime;
        bool stalled;
    };
    // Readings are in milliseconds and frameTime is in seconds. INT32_MAX - 9 to INT32_MIN + 10 is
    // 10 + 10 = 20 ms through the wrap. 4999 after 5000 is 2^32 - 1 ms as unsigned, so it is
    // clamped to 0.12.
    const Case cases[] = {
        {"same millisecond", 5000, 5000, 0.0, false},
        {"one millisecond", 5000, 5001, 0.001, false},
        {"120 ms is exact", 5000, 5120, 0.12, false},
        {"121 ms is clamped", 5000, 5121, 0.12, true},
        {"a long stall is clamped", 5000, 65000, 0.12, true},
        {"counter wraps past the top", INT32_MAX - 9, INT32_MIN + 10, 0.02, false},
        {"counter wraps through zero as unsigned", -16, 16, 0.032, false},
        {"a reading behind the last is a huge step, clamped", 5000, 4999, 0.12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStep step = frameStep(c.lastMs, c.nowMs);
        // EXPECT_DOUBLE_EQ allows a few ULPs, so 0.001 from a 1 ms step need not be exact.
        EXPECT_DOUBLE_EQ(c.frameTime, step.frameTime);
        EXPECT_EQ(c.stalled, step.stalled);
    }
}
