// How long the circling gesture may take: the standard 0.2 s window, or a
// longer one for players who cannot circle that fast, up to ten times it.
// The detectors read the window in force; the title screen's T key, the
// settings file and --timing choose it. Nothing else about play changes.
#pragma once

#include <string>

struct TimingSetting {
    const char* name;  // as the player reads, writes and types it
    float window;      // seconds a gesture may take
};

extern const TimingSetting timingSettings[];
extern const int timingSettingCount;

extern int timingChoice;  // index into timingSettings; 0, standard, unless chosen

const TimingSetting& currentTiming();
bool timingIsStandard();

// The index of the setting of that name, or -1.
int findTiming(const std::string& name);

// The next setting, after the last the first again.
void cycleTiming();

// "standard, relaxed, gentle, unhurried": for messages about a bad name.
std::string timingNames();
