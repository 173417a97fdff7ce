// Puts the play globals back to a fresh game before and after each test, so
// the tests of stumps, bulls and ropes do not leak into one another.
#pragma once

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "play/Lassoable.h"
#include "play/Rope.h"
#include "support/FreshPlay.h"

class PlayFixture : public testing::Test {
protected:
    void SetUp() override
    {
        reset();
    }
    void TearDown() override
    {
        reset();
    }

    static void reset()
    {
        resetPlay(Playing);
    }
};

// Stands where it is put; counts how often it is circled.
struct Post : Lassoable {
    Point at{0, 0};
    int circled = 0;

    explicit Post(Point at) : at(at)
    { }
    void onCircled() override
    {
        ++circled;
    }
    Point hitPoint() override
    {
        return at;
    }
};
