// Where the chain's links go between the rope's two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "play/ChainLayout.h"

namespace {

const float pi = 3.14159265358979f;

struct LayoutCase {
    std::string name;
    Point end1;  // the stump end
    Point end2;  // the free end: the links start here
    float angle;
    std::vector<Point> links;
};

class LinkPlacement : public testing::TestWithParam<LayoutCase> { };

TEST_P(LinkPlacement, LinksFromEndTwoTowardsEndOne)
{
    const LayoutCase& c = GetParam();
    ChainLayout layout = layChain(c.end1.x, c.end1.y, c.end2.x, c.end2.y);
    EXPECT_NEAR(layout.angle, c.angle, 1e-6);
    ASSERT_EQ(layout.links.size(), c.links.size());
    for (size_t i = 0; i < c.links.size(); ++i) {
        EXPECT_NEAR(layout.links[i].x, c.links[i].x, 1e-5) << "link " << i;
        EXPECT_NEAR(layout.links[i].y, c.links[i].y, 1e-5) << "link " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ropes, LinkPlacement,
    testing::Values(
        LayoutCase{"FlatTowardsRight", {10, 20}, {3, 20}, 0, {{3, 20}, {5, 20}, {7, 20}, {9, 20}}},
        LayoutCase{
            "FlatTowardsLeft", {-10, 20}, {-3, 20}, 0, {{-3, 20}, {-5, 20}, {-7, 20}, {-9, 20}}},
        // Never a link on end 1 itself after the first.
        LayoutCase{"FlatExactlyFourUnits", {4, 20}, {0, 20}, 0, {{0, 20}, {2, 20}}},
        LayoutCase{"FlatExactlyFourUnitsLeft", {-4, 20}, {0, 20}, 0, {{0, 20}, {-2, 20}}},
        LayoutCase{"ShorterThanTwoAlongX", {1.5f, 20.5f}, {0, 20}, std::atan(1 / 3.0f), {{0, 20}}},
        LayoutCase{"ShorterThanTwoAlongY", {0.5f, 18.125f}, {0, 20}, std::atan(-3.75f), {{0, 20}}},
        LayoutCase{"SlopedTowardsRight",
                   {8, 14},
                   {0, 10},
                   std::atan(0.5f),
                   {{0, 10}, {2, 11}, {4, 12}, {6, 13}}},
        // |dy| = |dx| goes along y.
        LayoutCase{"DiagonalUp", {6, 16}, {0, 10}, pi / 4, {{0, 10}, {2, 12}, {4, 14}}},
        LayoutCase{"DiagonalDown", {-6, 4}, {0, 10}, pi / 4, {{0, 10}, {-2, 8}, {-4, 6}}},
        LayoutCase{"DiagonalOtherWay", {6, 4}, {0, 10}, -pi / 4, {{0, 10}, {2, 8}, {4, 6}}},
        LayoutCase{"SteepUp", {1, 14}, {0, 10}, std::atan(4.0f), {{0, 10}, {0.5f, 12}}},
        LayoutCase{"SteepDown", {0, 10}, {1, 14}, std::atan(4.0f), {{1, 14}, {0.5f, 12}}},
        // Ends sharing an x: on the vertical line, a quarter turn.
        LayoutCase{"VerticalUp", {5, 20}, {5, 13}, pi / 2, {{5, 13}, {5, 15}, {5, 17}, {5, 19}}},
        LayoutCase{"VerticalDown", {5, 13}, {5, 20}, -pi / 2, {{5, 20}, {5, 18}, {5, 16}, {5, 14}}},
        LayoutCase{"VerticalOnTheMiddleLine", {0, 30}, {0, 34}, -pi / 2, {{0, 34}, {0, 32}}},
        LayoutCase{"VerticalShort", {-7, 30}, {-7, 29}, pi / 2, {{-7, 29}}},
        // Coincident ends: the one link at end 2, unturned.
        LayoutCase{"Coincident", {7, 7}, {7, 7}, 0, {{7, 7}}},
        LayoutCase{"CoincidentAtOrigin", {0, 0}, {0, 0}, 0, {{0, 0}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Every pair of ends on a grid of pointer positions in eighths round a
// stump: the links are finite, start at end 2, stay on the segment and are
// as many as the dominant axis asks.
TEST(LinkPlacement, FiniteAndOnTheRopeForEveryPairOfEnds)
{
    const Point stump{3, 20};
    for (float x2 = -1; x2 <= 7; x2 += 0.125f * 3) {
        for (float y2 = 16; y2 <= 24; y2 += 0.125f * 5) {
            ChainLayout layout = layChain(stump.x, stump.y, x2, y2);
            float dx = stump.x - x2;
            float dy = stump.y - y2;
            float along = std::max(std::fabs(dx), std::fabs(dy));
            size_t expected = along == 0 ? 1 : static_cast<size_t>(std::ceil(along / 2));
            SCOPED_TRACE(testing::Message() << "end 2 at (" << x2 << ", " << y2 << ")");
            ASSERT_TRUE(std::isfinite(layout.angle));
            ASSERT_EQ(layout.links.size(), expected);
            EXPECT_NEAR(layout.links[0].x, x2, 1e-4);
            EXPECT_NEAR(layout.links[0].y, y2, 1e-4);
            for (const Point& link : layout.links) {
                ASSERT_TRUE(std::isfinite(link.x) && std::isfinite(link.y));
                // On the line through both ends, between them.
                float cross = (link.x - x2) * dy - (link.y - y2) * dx;
                EXPECT_NEAR(cross, 0, 1e-3);
                EXPECT_GE(link.x, std::min(x2, stump.x) - 1e-4f);
                EXPECT_LE(link.x, std::max(x2, stump.x) + 1e-4f);
                EXPECT_GE(link.y, std::min(y2, stump.y) - 1e-4f);
                EXPECT_LE(link.y, std::max(y2, stump.y) + 1e-4f);
            }
        }
    }
}

TEST(LinkPlacement, NearlyVerticalRopeStaysFinite)
{
    // A difference in x far below anything the pointer makes.
    float x2 = std::nextafter(3.0f, 4.0f);
    ChainLayout layout = layChain(3, 20, x2, 10);
    ASSERT_EQ(layout.links.size(), 5u);
    for (const Point& link : layout.links) {
        EXPECT_NEAR(link.x, 3, 1e-5);
    }
    EXPECT_NEAR(std::fabs(layout.angle), pi / 2, 1e-5);

    ChainLayout tiny = layChain(0, 20, std::numeric_limits<float>::denorm_min(), 10);
    ASSERT_EQ(tiny.links.size(), 5u);
    EXPECT_EQ(tiny.links[4].x, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(tiny.links[4].y, 18);
}

TEST(LinkPlacement, EndsThatAreNotNumbersLayNoLinks)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(layChain(inf, 20, 0, 20).links.empty());
    EXPECT_TRUE(layChain(0, 20, 0, -inf).links.empty());
    EXPECT_TRUE(layChain(nan, 20, 0, 20).links.empty());
    EXPECT_TRUE(layChain(0, 20, 0, nan).links.empty());
}

}
