/*
 * Holds the gesture-window choices in a fixed table and the index of the one in force; lookup by
 * name, cycling and the name list all walk that table.
 */
#include "play/TimingSetting.h"

const TimingSetting timingSettings[] = {
    {"standard", 0.2f},
    {"relaxed", 0.4f},
    {"gentle", 0.8f},
    // Ten times the standard, as guidelines on adjustable time limits ask.
    {"unhurried", 2.0f},
};
// Counted from the array's own size, so adding a row needs no other change.
const int timingSettingCount = sizeof timingSettings / sizeof timingSettings[0];

int timingChoice = 0;

const TimingSetting& currentTiming()
{
    return timingSettings[timingChoice];
}

bool timingIsStandard()
{
    return timingChoice == 0;
}

int findTiming(const std::string& name)
{
    for (int i = 0; i < timingSettingCount; ++i) {
        if (name == timingSettings[i].name) {
            return i;
        }
    }
    return -1;
}

void cycleTiming()
{
    // With four settings, 3 becomes (3 + 1) % 4 = 0, back to standard.
    timingChoice = (timingChoice + 1) % timingSettingCount;
}

std::string timingNames()
{
    std::string names;
    for (int i = 0; i < timingSettingCount; ++i) {
        names += (i ? ", " : "") + std::string(timingSettings[i].name);
    }
    return names;
}
