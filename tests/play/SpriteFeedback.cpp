/*
 * Swaps every sprite display list for a unit square that first emits a GL pass-through token
 * carrying a tag, then draws in GL feedback mode and parses the returned buffer into tagged
 * sprites whose window corners are mapped back to world units. useTaggedSprites has to run before
 * captureSprites so that the global sprites pointer refers to the tagged set; captureSprites
 * applies the camera's view itself. Placement builds a sprite's expected transform call by call,
 * in the same way a modelview is built, and expectCorners compares its unitSquareCorners with a
 * captured sprite to within 0.01 units.
 */
#include "SpriteFeedback.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "gfx/Camera.h"
#include "gfx/SpriteSet.h"
#include "support/GlWindow.h"

namespace {

const float degreesToRadians = 0.017453292519943295f;

// Compiles a list that emits the tag as a pass-through token before a unit square centred on the
// origin, so in the feedback buffer each square's corners follow the tag that names them.
int taggedSquare(int tag)
{
    int list = static_cast<int>(glGenLists(1));
    glNewList(list, GL_COMPILE);
    glPassThrough(static_cast<GLfloat>(tag));
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glEndList();
    return list;
}

// Example: window pixel (432, 160) gives ((432 - 400) / 8, 160 / 8) = (4, 20). A corner within
// 1e-3 of one already recorded is skipped, so each distinct corner is kept once even if the square
// comes back as more than one polygon.
void addCorner(DrawnSprite& sprite, float windowX, float windowY)
{
    // One world unit is 8 pixels; the field's left edge x = -50 is pixel 0.
    Point p{(windowX - 400) / 8, windowY / 8};
    for (const Point& known : sprite.corners) {
        if (std::fabs(known.x - p.x) < 1e-3f && std::fabs(known.y - p.y) < 1e-3f) {
            return;
        }
    }
    sprite.corners.push_back(p);
}
}

void useTaggedSprites()
{
    // The window is opened on every call, before the check; the tagged lists are compiled only on
    // the first.
    static bool made = false;
    openGameWindow();
    if (made) {
        return;
    }
    // Static so that the set outlives this call, because the global sprites pointer is left
    // pointing at it.
    static SpriteSet tagged;
    tagged.chainLink = taggedSquare(ChainLinkTag);
    for (int i = 0; i < 6; ++i) {
        tagged.bullFrames[i] = taggedSquare(BullFrameTag + i);
        tagged.bullFramesMirrored[i] = taggedSquare(BullMirroredFrameTag + i);
    }
    for (int i = 0; i < 5; ++i) {
        tagged.stumpFrames[i] = taggedSquare(StumpFrameTag + i);
    }
    tagged.bullLeg = taggedSquare(BullLegTag);
    sprites = &tagged;
    made = true;
}

std::vector<DrawnSprite> captureSprites(const std::function<void()>& draw)
{
    // 65536 floats, reused across calls; a draw that needs more makes glRenderMode return a
    // negative count, which the overflow check reports.
    static std::vector<GLfloat> buffer(1 << 16);
    glMatrixMode(GL_MODELVIEW);
    // The view is applied before the stack depth is read, so the depth comparison covers only what
    // draw pushes and pops.
    Camera::instance().applyView();
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    // GL_2D gives two floats per vertex, window x and y with no colour or depth, which is why the
    // parse steps by 2 per vertex.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);

    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore) << "push and pop must pair up";
    EXPECT_GE(used, 0) << "feedback buffer overflowed";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::vector<DrawnSprite> drawn;
    // A pass-through token is followed by one float, the tag, and starts a new sprite; a polygon
    // token is followed by its vertex count and then that many x, y pairs. Any other token fails
    // the test and stops the parse, since its length is not known here.
    for (GLint i = 0; i < used;) {
        GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            drawn.push_back({static_cast<int>(buffer[i++]), {}});
        } else if (token == GL_POLYGON_TOKEN) {
            GLint count = static_cast<GLint>(buffer[i++]);
            for (GLint v = 0; v < count; ++v, i += 2) {
                // The loop increment still advances by 2, so the parse stays aligned after a
                // polygon that has no tag before it.
                if (drawn.empty()) {
                    ADD_FAILURE() << "a polygon drawn outside the sprites";
                    continue;
                }
                addCorner(drawn.back(), buffer[i], buffer[i + 1]);
            }
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return drawn;
}

// Right-multiplies by a translation: the new origin is where the current map sends (x, y). For
// example, after scale(2, 3), translate(1, 1) moves e by 2 and f by 3.
Placement& Placement::translate(float x, float y)
{
    e += a * x + c * y;
    f += b * x + d * y;
    return *this;
}

// Right-multiplies by a rotation that turns counterclockwise for positive degrees. For example,
// rotate(90) on the identity gives a = 0, b = 1, c = -1, d = 0, which sends (1, 0) to (0, 1).
Placement& Placement::rotate(float degrees)
{
    float cs = std::cos(degrees * degreesToRadians);
    float sn = std::sin(degrees * degreesToRadians);
    float na = a * cs + c * sn;
    float nb = b * cs + d * sn;
    float nc = -a * sn + c * cs;
    float nd = -b * sn + d * cs;
    a = na;
    b = nb;
    c = nc;
    d = nd;
    return *this;
}

// Scales the columns, x on (a, b) and y on (c, d), so the scale acts in the sprite's own frame,
// before any earlier translate or rotate.
Placement& Placement::scale(float x, float y)
{
    a *= x;
    b *= x;
    c *= y;
    d *= y;
    return *this;
}

// The four corners taggedSquare draws, sent through the map in the same order.
std::vector<Point> Placement::unitSquareCorners() const
{
    std::vector<Point> corners;
    for (Point p :
         {Point{-0.5f, -0.5f}, Point{0.5f, -0.5f}, Point{0.5f, 0.5f}, Point{-0.5f, 0.5f}}) {
        corners.push_back({a * p.x + c * p.y + e, b * p.x + d * p.y + f});
    }
    return corners;
}

// Order does not matter: the corner counts must match, and each expected corner must lie within
// 0.01 of some drawn one; every expected corner is still checked when the counts differ.
void expectCorners(const DrawnSprite& drawn, const std::vector<Point>& expected)
{
    EXPECT_EQ(drawn.corners.size(), expected.size()) << "sprite tag " << drawn.tag;
    for (const Point& want : expected) {
        bool found = false;
        for (const Point& got : drawn.corners) {
            found =
                found || (std::fabs(got.x - want.x) < 0.01f && std::fabs(got.y - want.y) < 0.01f);
        }
        EXPECT_TRUE(found) << "sprite tag " << drawn.tag << ": no corner at (" << want.x << ", "
                           << want.y << ")";
    }
}
