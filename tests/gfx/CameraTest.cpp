// The camera holds the window at 800 x 600, sets the fixed projection and
// view, and maps window pixels to world units.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cmath>

#include "gfx/Camera.h"
#include "support/GlWindow.h"

namespace {

// Holds the viewport and both matrices, the matrices in GL's column-major order.
struct GlView {
    int viewport[4];
    double projection[16];
    double modelview[16];
};

GlView readView()
{
    GlView view;
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, view.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, view.modelview);
    return view;
}

void expectSameView(const GlView& expected, const GlView& actual)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected.viewport[i], actual.viewport[i]) << "viewport " << i;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(expected.projection[i], actual.projection[i]) << "projection " << i;
        EXPECT_DOUBLE_EQ(expected.modelview[i], actual.modelview[i]) << "modelview " << i;
    }
}

}  // namespace

TEST(Camera, AcceptedReshapeSetsViewportProjectionAndView)
{
    openGameWindow();
    // The viewport, projection and matrix mode are set to other values first, so the checks show
    // that reshape sets each one and leaves modelview selected.
    glViewport(1, 2, 3, 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);

    Camera::instance().reshape(800, 600);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_MODELVIEW, mode);
    GlView view = readView();
    EXPECT_EQ(0, view.viewport[0]);
    EXPECT_EQ(0, view.viewport[1]);
    EXPECT_EQ(800, view.viewport[2]);
    EXPECT_EQ(600, view.viewport[3]);

    // gluPerspective(90, 4/3, 0.001, 200): f = 1 / tan(45 degrees) = 1.
    const double nearPlane = 0.001;
    const double farPlane = 200.0;
    const double* p = view.projection;
    // p[0] is f divided by the 4:3 aspect: 1 / (4 / 3) = 0.75.
    EXPECT_NEAR(0.75, p[0], 1e-6);
    EXPECT_NEAR(1.0, p[5], 1e-6);
    EXPECT_NEAR((farPlane + nearPlane) / (nearPlane - farPlane), p[10], 1e-6);
    EXPECT_NEAR(-1.0, p[11], 1e-12);
    EXPECT_NEAR(2 * farPlane * nearPlane / (nearPlane - farPlane), p[14], 1e-9);

    const double* m = view.modelview;
    for (int i : {0, 5, 10, 15}) {
        EXPECT_DOUBLE_EQ(1.0, m[i]);
    }
    // The translation puts the eye at x 0, y 37.5, and 37.5 units back. With a 90 degree view, tan
    // 45 degrees * 37.5 = 37.5, which is half the 75-unit field height, so the field fills the
    // window.
    EXPECT_DOUBLE_EQ(0.0, m[12]);
    EXPECT_DOUBLE_EQ(-37.5, m[13]);
    EXPECT_DOUBLE_EQ(-37.5, m[14]);
    EXPECT_EQ(800, Camera::instance().windowWidth);
    EXPECT_EQ(600, Camera::instance().windowHeight);
}

TEST(Camera, OtherSizesChangeNothingAndAskFor800By600)
{
    openGameWindow();
    Camera& camera = Camera::instance();
    camera.reshape(800, 600);
    const GlView before = readView();

    // These sizes are one pixel off in each direction plus a larger 4:3 size, and reshape must
    // reject all three alike.
    const int sizes[][2] = {{801, 600}, {800, 599}, {1024, 768}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        resizeWindowTo(size[0], size[1]);
        ASSERT_EQ(size[0], glutGet(GLUT_WINDOW_WIDTH));
        ASSERT_EQ(size[1], glutGet(GLUT_WINDOW_HEIGHT));

        camera.reshape(size[0], size[1]);
        expectSameView(before, readView());
        EXPECT_EQ(800, camera.windowWidth);
        EXPECT_EQ(600, camera.windowHeight);

        waitForWindowSize(800, 600);
        EXPECT_EQ(800, glutGet(GLUT_WINDOW_WIDTH));
        EXPECT_EQ(600, glutGet(GLUT_WINDOW_HEIGHT));
    }
    // Reshapes at the held size again, so the shared camera ends as it began.
    camera.reshape(800, 600);
}

TEST(Camera, ApplyViewTwiceEqualsOnce)
{
    openGameWindow();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A rotation is already on the modelview, so applyView must replace the matrix, not multiply
    // it. A second call then changes nothing, and m[0] comes back as 1.
    glRotatef(33, 0, 0, 1);
    Camera::instance().applyView();
    const GlView once = readView();
    Camera::instance().applyView();
    expectSameView(once, readView());
    EXPECT_DOUBLE_EQ(-37.5, once.modelview[13]);
    EXPECT_DOUBLE_EQ(1.0, once.modelview[0]);
}

TEST(Camera, ViewHalfHeightIsHalfTheField)
{
    // Half of the 75-unit field height, matching the eye distance set by reshape.
    EXPECT_NEAR(37.5, Camera::instance().viewHalfHeight(), 1e-9);
}

TEST(Camera, WindowPixelsMapToTheField)
{
    struct Mapping {
        double px, py;
        float worldX, worldY;
    };
    // There are eight pixels per world unit: x is px / 8 - 50 and y is 75 - py / 8, with window y
    // growing downward. For example, 401, 299 gives 0.125, 37.625.
    const Mapping mappings[] = {
        {400, 300, 0, 37.5f}, {0, 0, -50, 75},  {800, 600, 50, 0},
        {0, 600, -50, 0},     {800, 0, 50, 75}, {401, 299, 0.125f, 37.625f},
    };
    for (const Mapping& m : mappings) {
        float x = 0;
        float y = 0;
        Camera::instance().windowToWorld(m.px, m.py, x, y);
        EXPECT_NEAR(m.worldX, x, 1e-4) << m.px << ", " << m.py;
        EXPECT_NEAR(m.worldY, y, 1e-4) << m.px << ", " << m.py;
    }
}
