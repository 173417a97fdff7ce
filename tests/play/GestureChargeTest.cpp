// What each pointer event costs the gesture windows: frames and events in
// the order the game meets them, and the charge of every event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GestureCharge.h"

namespace {
// A frame of that many seconds, or (frame < 0) a pointer event.
const double event = -1;

struct ChargeCase {
    std::string name;
    std::vector<double> steps;
    std::vector<float> charges;  // one per event, in order
};

const ChargeCase cases[] = {
    // The common case: each frame's time goes to the first event after it.
    {"an event after every frame",
     {0.016, event, 0.017, event, 0.016, event},
     {0.016f, 0.017f, 0.016f}},
    {"the events after the first in a frame are free",
     {0.016, event, event, event, 0.016, event},
     {0.016f, 0.0f, 0.0f, 0.016f}},
    // A mouse slower than the frames: each event pays every frame since the last.
    {"frames with no event are paid by the next event",
     {0.004, event, 0.005, 0.004, 0.005, event},
     {0.004f, 0.014f}},
    // A pointer that rested pays at most 1/30 s...
    {"an event after a rest pays 1/30 s",
     {0.016, event, 0.016, 0.016, 0.016, 0.016, event},
     {0.016f, static_cast<float>(1.0 / 30)}},
    // ...or the last frame, when frames are longer than that.
    {"an event after long frames pays the last frame",
     {0.1, event, 0.1, 0.12, event},
     {0.1f, 0.12f}},
    {"an event before any frame pays nothing", {event, 0.016, event}, {0.0f, 0.016f}},
};

TEST(GestureCharge, EachEventPaysTheTimeSinceTheLastPaid)
{
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GestureCharge charge;
        std::vector<float> charges;
        for (double step : c.steps) {
            if (step == event) {
                charges.push_back(charge.take());
            } else {
                charge.addFrame(step);
            }
        }
        ASSERT_EQ(c.charges.size(), charges.size());
        for (size_t i = 0; i < charges.size(); ++i) {
            EXPECT_FLOAT_EQ(c.charges[i], charges[i]) << "event " << i;
        }
    }
}
}
