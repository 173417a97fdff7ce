// Mouse buttons walk from the title screen through the instructions into
// play; nothing else in the game reacts to them until the game is over.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "app/GameState.h"
#include "input/InputHandlers.h"
#include "support/GlWindow.h"
#include "support/Pixels.h"

namespace {
void paintRed()
{
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
}
}

TEST(Buttons, TransitionTable)
{
    openGameWindow();
    struct Case {
        const char* name;
        int from;
        int button;
        int state;
        int to;
        bool clears;
    };
    const Case cases[] = {
        {"press on title shows instructions", Title, GLUT_LEFT_BUTTON, GLUT_DOWN, Instructions,
         false},
        {"any button counts", Title, GLUT_RIGHT_BUTTON, GLUT_DOWN, Instructions, false},
        {"release on title does nothing", Title, GLUT_LEFT_BUTTON, GLUT_UP, Title, false},
        {"press on instructions starts play", Instructions, GLUT_MIDDLE_BUTTON, GLUT_DOWN, Playing,
         true},
        {"release on instructions does nothing", Instructions, GLUT_LEFT_BUTTON, GLUT_UP,
         Instructions, false},
        {"press in play does nothing", Playing, GLUT_LEFT_BUTTON, GLUT_DOWN, Playing, false},
        {"release in play does nothing", Playing, GLUT_LEFT_BUTTON, GLUT_UP, Playing, false},
        {"press during the banner does nothing", LevelComplete, GLUT_LEFT_BUTTON, GLUT_DOWN,
         LevelComplete, false},
        {"release during the banner does nothing", LevelComplete, GLUT_LEFT_BUTTON, GLUT_UP,
         LevelComplete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState = c.from;
        paintRed();
        onMouseButton(c.button, c.state, 123, 456);
        EXPECT_EQ(c.to, GameState);
        Rgb expected = c.clears ? white : red;
        EXPECT_TRUE(near(backPixel(10, 10), expected, 0));
    }
}

TEST(Buttons, EachScreenNeedsItsOwnPress)
{
    openGameWindow();
    GameState = Title;
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    // The button stays held: nothing repeats it, and its release moves nothing.
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(Instructions, GameState);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(Playing, GameState);
}

// The exits are checked in a fresh process: a forked copy of one that has
// a GL context cannot run Mesa's exit handlers without its worker threads.
TEST(Buttons, AnyButtonEventAfterTheGameIsOverEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    openGameWindow();
    struct Case {
        int button;
        int state;
    };
    for (Case c : {Case{GLUT_LEFT_BUTTON, GLUT_DOWN}, Case{GLUT_RIGHT_BUTTON, GLUT_UP}}) {
        GameState = GameOver;
        EXPECT_EXIT(onMouseButton(c.button, c.state, 0, 0), testing::ExitedWithCode(0), "");
    }
}

TEST(Keys, EscapeEndsTheProgramOtherKeysDoNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    openGameWindow();
    for (int screen : {Title, Instructions, Playing, LevelComplete, GameOver}) {
        GameState = screen;
        onKey('a', 0, 0);
        onKey(' ', 0, 0);
        onKey(13, 0, 0);
        onOtherKey(static_cast<unsigned char>(27), 0, 0);
        onOtherKey(GLUT_KEY_LEFT, 0, 0);
        onOtherKey(GLUT_KEY_F1, 0, 0);
        EXPECT_EQ(screen, GameState);
        EXPECT_EXIT(onKey(27, 0, 0), testing::ExitedWithCode(0), "");
    }
}
