/*
 * Builds one trace line from the clock, the frame step, the pointer and the play globals, as
 * name=value fields in a fixed order. Each float is written as the shortest plain decimal that
 * reads back as the same float.
 */
#include "app/TraceLine.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameState.h"
#include "app/Pause.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "play/TimingSetting.h"

namespace {
// Indexed by GameState; traceLine uses it only for values from Title to GameOver, and any other
// value shows "?".
const char* const screenNames[] = {"title", "instructions", "playing", "level-complete",
                                   "game-over"};

std::string point(float x, float y)
{
    return shortNumber(x) + "," + shortNumber(y);
}

const char* flag(bool value)
{
    return value ? "1" : "0";
}
}

// Plain decimals, as few as read back exactly; a number that needs more
// than 12 (a tiny one) or is huge in exponent form, with the nine digits
// that always read back.
std::string shortNumber(float value)
{
    char text[64];
    // Tries 0 to 12 decimals and returns the first text that strtof reads back as equal; for
    // example, 0.5f gives "0" (reads back as 0), then "0.5", which matches.
    for (int decimals = 0; decimals <= 12; ++decimals) {
        // A text over 24 characters means a huge value, so the exponent form takes over.
        if (snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value)) > 24) {
            break;
        }
        if (strtof(text, nullptr) == value) {
            return text;
        }
    }
    snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string traceLine(int32_t clockMs, double frameTime, float pointerX, float pointerY)
{
    const Bull& bull = *currentBull;
    const Stump& stump = *currentStump;
    const char* screen = GameState >= Title && GameState <= GameOver ? screenNames[GameState] : "?";
    std::string line = "clock=" + std::to_string(clockMs);
    line += " dt=" + shortNumber(static_cast<float>(frameTime));
    line += std::string(" screen=") + screen;
    // The level is one more than the bulls roped so far.
    line += " level=" + std::to_string(ropedCount + 1);
    line += " roped=" + std::to_string(ropedCount);
    line += " bull=" + point(bull.x, bull.y);
    line += " speed=" + shortNumber(bull.speed);
    line += " heading=" + point(bull.targetX, bull.targetY);
    line += std::string(" escaping=") + flag(bull.escaping);
    line += std::string(" bull-roped=") + flag(bull.roped);
    line += " bull-circle=" + point(bull.detector->centreX, bull.detector->centreY);
    line += " stump=" + point(stump.x, stump.y);
    line += std::string(" tied=") + flag(ropes.lastSegment() != nullptr);
    line += " pointer=" + point(pointerX, pointerY);
    line += std::string(" paused=") + flag(gamePause.on);
    line += std::string(" timing=") + currentTiming().name;
    return line + "\n";
}
