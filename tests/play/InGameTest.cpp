// A level played in process through the game's own handlers: start up, click
// through the title and instructions, circle the stump to tie the chain, drag
// it round the running bull, and see the level completed and the next begun.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/Game.h"
#include "app/GameState.h"
#include "input/InputHandlers.h"
#include "input/Mouse.h"
#include "play/Bull.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "support/GlWindow.h"

namespace {

// Window pixels of a world point; the pointer lands within 1/16 unit of it.
int pixelX(float worldX)
{
    return static_cast<int>(std::lround(400 + 8 * worldX));
}

int pixelY(float worldY)
{
    return static_cast<int>(std::lround(600 - 8 * worldY));
}

void pointAt(float worldX, float worldY)
{
    onPassiveMotion(pixelX(worldX), pixelY(worldY));
}

void dragTo(float worldX, float worldY)
{
    onMouseMotion(pixelX(worldX), pixelY(worldY));
}

// The frames before a gesture took 16 ms each, as on a 60 Hz screen: every
// pointer event is charged that much of the 0.2 s window.
void settleFrameTime()
{
    Game& game = Game::instance();
    game.tickAt(game.lastTimeMs + 16);
}

void displayUntil(int state)
{
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GameState != state && std::chrono::steady_clock::now() < giveUp) {
        int start = glutGet(GLUT_ELAPSED_TIME);
        while (glutGet(GLUT_ELAPSED_TIME) < start + 2) {
        }
        Game::instance().display();
    }
}

TEST(InGame, RopeTheBullThroughTheHandlers)
{
    openGameWindow();
    Game::instance().startUp();
    ASSERT_EQ(GameState, Title);
    Mouse::instance().onButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    Mouse::instance().onButton(GLUT_LEFT_BUTTON, GLUT_UP, 10, 10);
    Mouse::instance().onButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    ASSERT_EQ(GameState, Playing);
    Game::instance().display();
    Game::instance().display();

    Stump& stump = *currentStump;
    Bull& bull = *currentBull;
    // Only a bull standing on the stump would be circled along with it; that
    // case has its own level below.
    if (std::fabs(bull.detector->centreX - stump.x) < 6 && std::fabs(bull.detector->centreY - stump.y) < 6) {
        bull.detector->setCentre(stump.x + 20, stump.y);
    }

    // Half a circle, a rest with the pointer still, then the other half: the
    // rest costs nothing, however long it lasts.
    settleFrameTime();
    pointAt(stump.x - 4, stump.y);
    pointAt(stump.x, stump.y - 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pointAt(stump.x + 4, stump.y);
    EXPECT_TRUE(ropes.segments.empty());
    dragTo(stump.x, stump.y + 4);
    ASSERT_EQ(ropes.segments.size(), 1u);
    RopeSegment& rope = ropes.segments[0];
    EXPECT_EQ(rope.anchor1, &stump);
    EXPECT_EQ(rope.x2, Mouse::instance().worldX) << "the free end is on the pointer at once";
    EXPECT_EQ(rope.y2, Mouse::instance().worldY);
    pointAt(-30, 60);
    EXPECT_EQ(rope.x2, -30);
    EXPECT_EQ(rope.y2, 60);
    EXPECT_FALSE(bull.roped);

    // The bull runs on while the chain is dragged; between frames it stands.
    Game::instance().display();
    Game::instance().display();
    ASSERT_EQ(GameState, Playing);
    ASSERT_EQ(ropes.segments.size(), 1u);
    EXPECT_EQ(rope.x1, stump.x) << "drawing placed the stump end";
    float cx = bull.detector->centreX;
    float cy = bull.detector->centreY;
    EXPECT_FLOAT_EQ(cx, bull.x + 3);
    EXPECT_FLOAT_EQ(cy, bull.y - 2);
    settleFrameTime();
    pointAt(cx, cy + 4);
    pointAt(cx + 4, cy);
    pointAt(cx, cy - 4);
    pointAt(cx - 4, cy);
    ASSERT_TRUE(bull.roped);
    EXPECT_EQ(rope.anchor2, &bull);

    // The next frame reports it: the level is complete and counted.
    float x = bull.x;
    float y = bull.y;
    Game::instance().display();
    EXPECT_EQ(GameState, LevelComplete);
    EXPECT_EQ(ropedCount, 1);
    EXPECT_EQ(rope.x2, bull.hitPoint().x) << "the chain holds the upside-down bull";
    EXPECT_EQ(rope.y2, bull.hitPoint().y);
    EXPECT_EQ(rope.x1, stump.x);
    EXPECT_EQ(rope.y1, stump.y);
    Game::instance().display();
    EXPECT_EQ(ropedCount, 1);
    EXPECT_EQ(bull.x, x);
    EXPECT_EQ(bull.y, y);

    // After the banner the next level starts without a rope.
    displayUntil(Playing);
    ASSERT_EQ(GameState, Playing);
    EXPECT_TRUE(ropes.segments.empty());
    ASSERT_NE(currentStump, nullptr);
    ASSERT_NE(currentBull, nullptr);
    EXPECT_FALSE(currentBull->roped);
    EXPECT_GE(currentBull->speed, 40) << "the second bull starts faster";

    // A bull on the stump: one circle ties the chain and, on the same event,
    // ropes the bull, since the stump hears the pointer first.
    Stump& nextStump = *currentStump;
    currentBull->detector->setCentre(nextStump.x, nextStump.y);
    settleFrameTime();
    pointAt(nextStump.x - 4, nextStump.y);
    pointAt(nextStump.x, nextStump.y + 4);
    pointAt(nextStump.x + 4, nextStump.y);
    EXPECT_TRUE(ropes.segments.empty());
    EXPECT_FALSE(currentBull->roped);
    pointAt(nextStump.x, nextStump.y - 4);
    ASSERT_EQ(ropes.segments.size(), 1u);
    EXPECT_TRUE(currentBull->roped);
    EXPECT_EQ(ropes.segments[0].anchor2, currentBull);
    Game::instance().display();
    EXPECT_EQ(GameState, LevelComplete);
    EXPECT_EQ(ropedCount, 2);
}

}
