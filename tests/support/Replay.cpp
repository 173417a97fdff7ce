/*
 * Replays a scripted game and prints its state as text: playReplay seeds a new game, steps a
 * fixed-period test clock, delivers events before each frame, then returns dumpGame's snapshot;
 * circle and join build the event lists.
 */
#include "support/Replay.h"

#include <GL/glut.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/LevelBanner.h"
#include "app/Pause.h"
#include "gfx/Backdrop.h"
#include "input/InputHandlers.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "play/TimingSetting.h"
#include "support/FreshPlay.h"
#include "support/GameFrames.h"

namespace {
// Any input that is neither Motion nor Key counts as a click, delivered as left-button down then
// up at one spot.
void deliver(const ReplayEvent& event)
{
    if (event.input == Motion) {
        onPassiveMotion(event.x, event.y);
    } else if (event.input == Key) {
        onKey(static_cast<unsigned char>(event.x), 0, 0);
    } else {
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, event.x, event.y);
        onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, event.x, event.y);
    }
}

const char* screenName(int screen)
{
    switch (screen) {
    case Title:
        return "Title";
    case Instructions:
        return "Instructions";
    case Playing:
        return "Playing";
    case LevelComplete:
        return "LevelComplete";
    case GameOver:
        return "GameOver";
    default:
        return "?";
    }
}

std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string line(const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::string(text) + "\n";
}
}

std::string playReplay(const Replay& replay)
{
    // The detectors take their window from the timing when they are made.
    timingChoice = replay.timing;
    newGame(replay.seed);
    // The clock starts at 0 with no time passed.
    restartTestClock(0);
    Game::instance().tickAt(0);
    size_t next = 0;
    // Frames fall at frameMs, 2*frameMs, ... up to endMs. With frameMs 20, an event at 30 ms is
    // delivered just before the 40 ms frame.
    for (int now = replay.frameMs; now <= replay.endMs; now += replay.frameMs) {
        while (next < replay.events.size() && replay.events[next].ms <= now) {
            deliver(replay.events[next]);
            ++next;
        }
        displayFrames(1, replay.frameMs);
    }
    timingChoice = 0;
    return dumpGame();
}

std::string dumpGame()
{
    std::string dump = line("screen %s", screenName(GameState));
    dump += line("roped %d", ropedCount);
    if (ropes.segments.empty()) {
        dump += "no rope\n";
    }
    for (const RopeSegment& rope : ropes.segments) {
        dump += line("rope (%.2f, %.2f) to (%.2f, %.2f)", rope.x1, rope.y1, rope.x2, rope.y2);
    }
    // Both pointers are dereferenced, so a level must already be loaded, as newGame leaves it.
    dump += line("stump (%.2f, %.2f)", currentStump->x, currentStump->y);
    dump += line("bull (%.2f, %.2f)%s", currentBull->x, currentBull->y,
                 currentBull->roped ? " roped" : "");
    return dump;
}

std::string dumpClocks()
{
    std::string dump = gamePause.on ? "paused\n" : "";
    dump += line("banner %.4f", levelBanner.timer);
    dump += line("windows %.4f %.4f", currentStump->detector->timeLeft,
                 currentBull->detector->timeLeft);
    dump += line("flicker %.4f", Backdrop::instance().flickerTimer);
    dump += line("legs %.1f %.1f", currentBull->swingA, currentBull->swingB);
    return dump;
}

std::vector<ReplayEvent> circle(int ms, int everyMs, int x, int y, int r, int steps)
{
    std::vector<ReplayEvent> events;
    for (int i = 0; i < steps; ++i) {
        // Starts at (x - r, y). For example, steps 4, r 10 around (100, 100) gives (90, 100),
        // (100, 110), (110, 100), (100, 90), everyMs apart.
        double angle = 2 * M_PI * i / steps;
        int px = x - static_cast<int>(std::lround(r * std::cos(angle)));
        int py = y + static_cast<int>(std::lround(r * std::sin(angle)));
        events.push_back({ms + i * everyMs, Motion, px, py});
    }
    return events;
}

// The parts are concatenated without sorting. They must already be in time order, because
// playReplay stops delivering at the first event later than the frame.
std::vector<ReplayEvent> join(std::vector<std::vector<ReplayEvent>> parts)
{
    std::vector<ReplayEvent> events;
    for (const std::vector<ReplayEvent>& part : parts) {
        events.insert(events.end(), part.begin(), part.end());
    }
    return events;
}
