// The rope list and the ends of a segment, before anything is drawn.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/Rope.h"

namespace {

using RopeTest = PlayFixture;

// All four coordinates start at -1, the value the other tests treat as unplaced; anchor2 stays
// null until a bull is put on it.
TEST_F(RopeTest, NewSegmentHasUnplacedEndsAndTheStumpAsAnchor)
{
    Post stump({4, 20});
    EXPECT_EQ(ropes.lastSegment(), nullptr);
    ropes.addSegment(&stump);
    RopeSegment* segment = ropes.lastSegment();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->x1, -1.0f);
    EXPECT_EQ(segment->y1, -1.0f);
    EXPECT_EQ(segment->x2, -1.0f);
    EXPECT_EQ(segment->y2, -1.0f);
    EXPECT_EQ(segment->anchor1, &stump);
    EXPECT_EQ(segment->anchor2, nullptr);
}

// With end 2 at (-1, -1), refreshEnds returns false before end 1 is taken from the stump. A free
// end of (-1, 10) has only one coordinate at -1, so it counts as placed, and end 1 becomes the
// stump's (4, 20).
TEST_F(RopeTest, UnplacedFreeEndIsNotDrawnAndLeftAlone)
{
    Post stump({4, 20});
    ropes.addSegment(&stump);
    RopeSegment& segment = *ropes.lastSegment();
    EXPECT_FALSE(segment.refreshEnds());
    EXPECT_EQ(segment.x1, -1.0f) << "the stump end is not refreshed either";
    EXPECT_EQ(segment.y1, -1.0f);

    segment.setFreeEnd(-1, 10);
    EXPECT_TRUE(segment.refreshEnds()) << "only exactly (-1, -1) is unplaced";
    EXPECT_EQ(segment.x1, 4);
    EXPECT_EQ(segment.y1, 20);
}

// With anchor2 set, end 2 comes from the bull's hitPoint, so setFreeEnd is not needed for the
// segment to be drawn.
TEST_F(RopeTest, EndOnTheBullIsPlacedEvenBeforeThePointerMoved)
{
    Post stump({4, 20});
    Post bull({-10, 40});
    ropes.addSegment(&stump);
    RopeSegment& segment = *ropes.lastSegment();
    segment.anchor2 = &bull;
    EXPECT_TRUE(segment.refreshEnds());
    EXPECT_EQ(segment.x2, -10);
    EXPECT_EQ(segment.y2, 40);
}

// Without anchor1, end 1 at (-1, -1) keeps the segment from being drawn; once it is set by hand to
// (3, 3) it is drawn, and nothing overwrites end 1.
TEST_F(RopeTest, UnplacedEndOneWithoutAnchorIsNotDrawn)
{
    RopeSegment segment;
    segment.setFreeEnd(10, 10);
    EXPECT_FALSE(segment.refreshEnds());
    segment.x1 = 3;
    segment.y1 = 3;
    EXPECT_TRUE(segment.refreshEnds());
    EXPECT_EQ(segment.x1, 3);
}

// Each refreshEnds reads both hit points again, so the ends follow anchors that moved after the
// previous call; without anchor2, end 2 is the free end exactly as given.
TEST_F(RopeTest, EndsFollowTheirAnchors)
{
    Post stump({4, 20});
    Post bull({-10, 40});
    ropes.addSegment(&stump);
    RopeSegment& segment = *ropes.lastSegment();
    segment.setFreeEnd(12.5f, 30.25f);
    ASSERT_TRUE(segment.refreshEnds());
    EXPECT_EQ(segment.x2, 12.5f);
    EXPECT_EQ(segment.y2, 30.25f);

    // Once on the bull, the pointer no longer holds end 2.
    segment.anchor2 = &bull;
    segment.setFreeEnd(0, 0);
    ASSERT_TRUE(segment.refreshEnds());
    EXPECT_EQ(segment.x2, -10);
    EXPECT_EQ(segment.y2, 40);
    bull.at = {-12, 41};
    stump.at = {5, 21};
    ASSERT_TRUE(segment.refreshEnds());
    EXPECT_EQ(segment.x2, -12);
    EXPECT_EQ(segment.y2, 41);
    EXPECT_EQ(segment.x1, 5);
    EXPECT_EQ(segment.y1, 21);
}

// removeFirstSegment drops the front and keeps the order of the rest; on an empty list it does
// nothing.
TEST_F(RopeTest, RemovingTheFirstSegmentMovesTheOthersUp)
{
    Post first({1, 1});
    Post second({2, 2});
    ropes.addSegment(&first);
    ropes.addSegment(&second);
    EXPECT_EQ(ropes.lastSegment()->anchor1, &second);
    ropes.removeFirstSegment();
    ASSERT_EQ(ropes.segments.size(), 1u);
    EXPECT_EQ(ropes.segments[0].anchor1, &second);
    ropes.removeFirstSegment();
    EXPECT_EQ(ropes.lastSegment(), nullptr);
    ropes.removeFirstSegment();
    EXPECT_TRUE(ropes.segments.empty()) << "an empty list stays empty";
}

}
