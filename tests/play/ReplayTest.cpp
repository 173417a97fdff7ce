// Levels played through the real input handlers and frames on a clock the
// replay sets, from fixed seeds: a level won, the banner's timing, a bull that
// gets away, a circle with a pause, and a stump and a bull circled by the
// same events. Each ends in a dump of what the player would see, compared
// with the one expected.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "play/TimingSetting.h"
#include "support/GameFrames.h"
#include "support/Replay.h"

namespace {

// Both screens before play are clicked through; the first frame of play is
// the one at 208 ms.
const std::vector<ReplayEvent> intoPlay = {
    {100, Button, 400, 300},
    {200, Button, 400, 300},
};

// Seed 1: the stump stands at (-34, 38), window pixel (128, 296); the first
// bull starts at (-25, 48) and runs right at 30 units a second. Four events
// round the stump between two frames tie the rope; four round the bull's
// centre as the frame at 400 ms left it, (-15.81, 46.81), rope it, and the
// frame at 416 ms completes the level.
const std::vector<ReplayEvent> ropeFirstBull = join({
    intoPlay,
    circle(300, 1, 128, 296, 32, 4),
    circle(401, 1, 274, 226, 32, 4),
});

// The roped bull hangs upside down where it was caught, the rope from the
// stump to its rope point, and the banner shows.
const char* const levelWon = R"(screen LevelComplete
roped 1
rope (-34.00, 38.00) to (-21.81, 50.81)
stump (-34.00, 38.00)
bull (-18.81, 48.81) roped
)";

// Seed 5996 spawns the bull right on the stump, at (12, 39), window pixel
// (496, 288). Before the first frame of play moves it, one circle round both
// ties the rope and ropes the bull on its last event: the stump hears each
// event first.
const std::vector<ReplayEvent> circleBullOnStump = join({
    intoPlay,
    circle(201, 1, 496, 288, 32, 4),
});

// Half a circle round the stump, the pointer still for half a second, then
// the other half: the gesture window runs only while the pointer moves, so
// the rope is tied, its free end on the pointer at (-34, 42).
const std::vector<ReplayEvent> pausedCircle = join({
    intoPlay,
    {{300, Motion, 96, 296}, {301, Motion, 128, 328}},
    {{800, Motion, 160, 296}, {801, Motion, 128, 264}},
});

struct ReplayCase {
    const char* name;
    Replay replay;
    const char* dump;
};

const ReplayCase replays[] = {
    {"a level won", {1, 16, ropeFirstBull, 600}, levelWon},
    // 1.5 s of banner from the frame that completed the level: the frame at
    // 1888 ms has added up 1.488 s and still shows it, the one at 1904 ms
    // reaches 1.504 s and sets up the next level, without a rope.
    {"the banner's last frame", {1, 16, ropeFirstBull, 1888}, levelWon},
    {"the banner's end", {1, 16, ropeFirstBull, 1904}, R"(screen Playing
roped 1
no rope
stump (-11.00, 22.00)
bull (-37.00, 17.00)
)"},
    // Nobody ropes the first bull: each dash is faster, and the one at escape
    // speed runs off the field; the game is over where the escape is reported.
    {"a bull escaping", {1, 100, intoPlay, 12000}, R"(screen GameOver
roped 0
no rope
stump (-34.00, 38.00)
bull (-62.93, 9.56)
)"},
    {"a circle paused halfway", {1, 16, pausedCircle, 816}, R"(screen Playing
roped 0
rope (-34.00, 38.00) to (-34.00, 42.00)
stump (-34.00, 38.00)
bull (-6.44, 50.42)
)"},
    {"stump and bull circled by the same events",
     {5996, 16, circleBullOnStump, 208},
     R"(screen LevelComplete
roped 1
rope (12.00, 39.00) to (15.00, 41.00)
stump (12.00, 39.00)
bull (12.00, 39.00) roped
)"},
};

// A pause of exactly 20 frames holds everything: with P pressed before the
// frame at `pauseMs` and P or a click before the frame 0.32 s later, the game
// 0.32 s later is the game without the pause. (How long a pause lasts makes
// no difference to the game: NoJumpAfterALongPauseWithoutFrames.) The pointer circles the
// stump and the bull while paused, to no effect.
const int pauseFrames = 20;
const int pauseLength = pauseFrames * 16;

std::vector<ReplayEvent> withPause(std::vector<ReplayEvent> events, int pauseMs, bool clickToResume)
{
    std::vector<ReplayEvent> pause = join({
        {{pauseMs - 8, Key, 'p', 0}},
        circle(pauseMs + 10, 5, 128, 296, 32, 16),
        circle(pauseMs + 100, 5, 274, 226, 32, 16),
        {{pauseMs + 200, Key, 'm', 0}, {pauseMs + 210, Key, 'M', 0}},
        {{pauseMs - 8 + pauseLength, clickToResume ? Button : Key, clickToResume ? 400 : 'P', 300}},
    });
    std::vector<ReplayEvent> shifted;
    for (ReplayEvent e : events) {
        if (e.ms >= pauseMs - 8) {
            e.ms += pauseLength;
        }
        shifted.push_back(e);
    }
    return join({shifted, pause});
}

class Replays : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        startGame();
        shrinkWindowUnderTheCamera();
    }
};

}  // namespace

TEST_F(Replays, EndInTheExpectedDump)
{
    for (const ReplayCase& c : replays) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dump, playReplay(c.replay));
    }
}

// Paused in play (the rope half made, the bull mid-dash) and during the
// banner: while paused the game stands still, and after it the game goes on
// as if there had been no pause.
TEST_F(Replays, APauseHoldsEverythingAndResumesWithoutAJump)
{
    const struct {
        const char* name;
        std::vector<ReplayEvent> events;
        int pauseMs;  // a frame's time: P arrives just before it
        int endMs;    // when the game without the pause is compared
        bool clickToResume;
    } pauses[] = {
        {"in play", join({intoPlay, {{300, Motion, 96, 296}, {301, Motion, 128, 328}}}), 608, 800,
         false},
        // The banner would end in the frame after the pause.
        {"on the banner's last frames", ropeFirstBull, 1808, 1904, true},
    };
    for (const auto& p : pauses) {
        SCOPED_TRACE(p.name);
        std::vector<ReplayEvent> paused = withPause(p.events, p.pauseMs, p.clickToResume);
        // The last frame before the pause, and the same game after the
        // paused frames.
        std::string before = playReplay({1, 16, p.events, p.pauseMs - 16});
        std::string beforeClocks = dumpClocks();
        std::string held = playReplay({1, 16, paused, p.pauseMs - 16 + pauseLength});
        EXPECT_EQ(before, held);
        EXPECT_EQ("paused\n" + beforeClocks, dumpClocks());
        // After the pause: the game as it would be without it.
        std::string plain = playReplay({1, 16, p.events, p.endMs});
        plain += dumpClocks();
        std::string resumed = playReplay({1, 16, paused, p.endMs + pauseLength});
        resumed += dumpClocks();
        EXPECT_EQ(plain, resumed);
    }
}

// The window hidden for a minute, with no frames drawn: the frame after the
// resume is charged one frame's time, not the minute.
TEST_F(Replays, NoJumpAfterALongPauseWithoutFrames)
{
    playReplay({1, 16, intoPlay, 400});
    Game& game = Game::instance();
    game.pausePlay();
    displayFrames(1, 16);
    useTestClock(game.currentTimeMs + 60000);
    game.resumePlay();
    displayFrames(1, 16);
    EXPECT_DOUBLE_EQ(0.016, game.getFrameTime());
}

// One turn round the stump in 0.6 s, an event every frame: too slow for the
// standard 0.2 s window, in time for the gentle 0.8 s one.
TEST_F(Replays, ASlowCircleTiesOnlyUnderAGentlerTiming)
{
    const std::vector<ReplayEvent> slowCircle = join({intoPlay, circle(300, 16, 128, 296, 32, 38)});
    const struct {
        int timing;
        bool ties;
    } timings[] = {{0, false}, {2, true}};
    for (const auto& t : timings) {
        SCOPED_TRACE(timingSettings[t.timing].name);
        std::string dump = playReplay({1, 16, slowCircle, 1000, t.timing});
        EXPECT_EQ(t.ties, dump.find("rope (-34.00, 38.00)") != std::string::npos) << dump;
    }
}

// A circle is drawn while the game runs. Each side of the stump reached
// across a pause (P, the pointer moved there, P again, a nudge of a pixel)
// counts for nothing: the pause forgets the sides seen, and the first event
// after it only places the pointer. From there a quick circle ties.
TEST_F(Replays, SidesReachedAcrossAPauseDoNotTie)
{
    const int sides[4][2] = {{96, 296}, {128, 328}, {160, 296}, {128, 264}};
    std::vector<ReplayEvent> sideByPause = intoPlay;
    int ms = 300;
    for (const auto& side : sides) {
        sideByPause.push_back({ms, Key, 'p', 0});
        sideByPause.push_back({ms + 10, Motion, side[0], side[1]});
        sideByPause.push_back({ms + 20, Key, 'p', 0});
        sideByPause.push_back({ms + 30, Motion, side[0] + 1, side[1]});
        ms += 40;
    }
    // Placed on the left as the game goes on, then once round: left again
    // after above.
    const std::vector<ReplayEvent> circleAfterResume = join({
        intoPlay,
        {{300, Key, 'p', 0}, {340, Key, 'p', 0}},
        circle(350, 1, 128, 296, 32, 4),
        {{354, Motion, 96, 296}},
    });
    const struct {
        const char* name;
        std::vector<ReplayEvent> events;
        bool ties;
    } cases[] = {
        {"the four sides, each across a pause", sideByPause, false},
        {"a quick circle after the resume", circleAfterResume, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dump = playReplay({1, 16, c.events, 500});
        EXPECT_EQ(c.ties, dump.find("rope (-34.00, 38.00)") != std::string::npos) << dump;
    }
}
