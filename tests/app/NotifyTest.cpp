// What the bull's reports do to the game: roping completes the level and is
// counted, escaping ends the game, anything else changes nothing.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/LevelBanner.h"

TEST(Notify, EventsDriveTheProgression)
{
    struct Case {
        int event;
        int expectedState;
        int ropedAdded;
        bool timerReset;
    };
    // In the last two rows nothing changes: Playing stays, no bull is counted and the banner timer
    // keeps 0.7.
    const Case cases[] = {
        {BullRoped, LevelComplete, 1, true},
        {BullEscaped, GameOver, 0, false},
        {2, Playing, 0, false},
        {-1, Playing, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event);
        // Each row starts from Playing with a nonzero banner timer, so a reset to 0 shows.
        // ropedCount is compared with its value before the call because it carries over between
        // rows and tests.
        GameState = Playing;
        levelBanner.timer = 0.7f;
        const int roped = ropedCount;
        Game::notify(c.event);
        EXPECT_EQ(c.expectedState, GameState);
        EXPECT_EQ(roped + c.ropedAdded, ropedCount);
        EXPECT_EQ(c.timerReset ? 0.0f : 0.7f, levelBanner.timer);
    }
}

TEST(Notify, RopedCountOnlyGrows)
{
    const int start = ropedCount;
    for (int i = 1; i <= 5; ++i) {
        Game::notify(BullRoped);
        // Each BullEscaped, which moves to GameOver, leaves the count as it was, and the next
        // BullRoped still adds one.
        Game::notify(BullEscaped);
        EXPECT_EQ(start + i, ropedCount);
    }
}

TEST(GameOverClick, EndsTheProgramOnlyWhenTheGameIsOver)
{
    for (int screen : {Title, Instructions, Playing, LevelComplete}) {
        GameState = screen;
        checkGameOverClick();
        EXPECT_EQ(screen, GameState);
    }
    GameState = GameOver;
    // Only GameOver exits, with status 0; EXPECT_EXIT runs the call in a child process, so the
    // test binary survives it.
    EXPECT_EXIT(checkGameOverClick(), testing::ExitedWithCode(0), "");
}
