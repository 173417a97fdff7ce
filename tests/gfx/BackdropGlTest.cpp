// The title, instructions and play backdrops drawn over the visible field in
// a real GL context, and the drawing state each one leaves for what follows.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "PngFixtures.h"
#include "gfx/Backdrop.h"
#include "support/GlWindow.h"

namespace {
// Each test gets the game window and four 64 x 64 solid pictures, one colour each, so a sampled
// pixel tells which picture was drawn. The play pictures are red and green, the title is blue and
// the instructions are yellow.
class BackdropGl : public testing::Test {
protected:
    void SetUp() override
    {
        openGameWindow();
        dir.write("images/background.png", solidPng(64, 64, 255, 0, 0));
        dir.write("images/background2.png", solidPng(64, 64, 0, 255, 0));
        dir.write("images/titlescreen.png", solidPng(64, 64, 0, 0, 255));
        dir.write("images/instructions.png", solidPng(64, 64, 255, 255, 0));
        // Backdrop is one instance shared by every test. Each list is reset to -1 and the
        // rectangle is put back to the 100 x 75 visible field, so no test starts from what the
        // previous one left.
        Backdrop& backdrop = Backdrop::instance();
        backdrop.backgroundList = -1;
        backdrop.secondBackgroundList = -1;
        backdrop.titleScreenList = -1;
        backdrop.instructionsList = -1;
        backdrop.currentList = -1;
        backdrop.setRect(75, 50, 0, -50);
    }

    // loadPictures opens relative paths such as images/background.png, so it runs with the working
    // directory switched into the given root.
    void loadFrom(const ScratchDir& pictures)
    {
        WorkingDirectory inside(pictures.root);
        Backdrop::instance().loadPictures();
    }

    // The middle and a point near each corner of the window.
    static std::vector<Rgb> fieldSamples()
    {
        // The points sit 6 pixels in from the edges of the 800 x 600 window. Tests read index 0 as
        // the centre and indexes 1 to 4 as the corners.
        return {backPixel(400, 300), backPixel(6, 6), backPixel(793, 6), backPixel(6, 593),
                backPixel(793, 593)};
    }

    static bool enabled(GLenum capability)
    {
        return glIsEnabled(capability) == GL_TRUE;
    }

    static Rgb currentColour()
    {
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // GL keeps the colour as floats from 0 to 1. Scaling by 255 and truncating gives 255 for
        // 1.0 and 127 for the 0.5 grey.
        return {static_cast<int>(colour[0] * 255), static_cast<int>(colour[1] * 255),
                static_cast<int>(colour[2] * 255)};
    }

    ScratchDir dir;
};
}

TEST_F(BackdropGl, LoadsFourPicturesInOrderAndASecondLoadOnlyResetsThePlayPicture)
{
    loadFrom(dir);
    Backdrop& backdrop = Backdrop::instance();
    const int lists[] = {backdrop.backgroundList, backdrop.secondBackgroundList,
                         backdrop.titleScreenList, backdrop.instructionsList};
    int previousTexture = 0;
    for (int list : lists) {
        ASSERT_GE(list, 0);
        int texture = textureBoundBy(list);
        EXPECT_GT(texture, previousTexture);
        previousTexture = texture;
    }
    EXPECT_EQ(backdrop.currentList, backdrop.backgroundList);

    // Moving to the second play picture first lets the later checks show that reloading puts the
    // current picture back on the first.
    backdrop.currentList = backdrop.secondBackgroundList;
    loadFrom(dir);
    EXPECT_EQ(backdrop.backgroundList, lists[0]);
    EXPECT_EQ(backdrop.secondBackgroundList, lists[1]);
    EXPECT_EQ(backdrop.titleScreenList, lists[2]);
    EXPECT_EQ(backdrop.instructionsList, lists[3]);
    EXPECT_EQ(backdrop.currentList, backdrop.backgroundList);
    // The name after the last texture made is still free, so the second load created no new
    // textures.
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(previousTexture + 1)));
}

TEST_F(BackdropGl, ScreensFillTheFieldAndLeaveTexturingOffAndBlendingAlone)
{
    loadFrom(dir);
    struct Case {
        const char* name;
        void (Backdrop::*draw)();
        Rgb colour;
        bool blendingBefore;
    };
    // The two screens start from opposite blending states, so together they show that each screen
    // leaves blending and alpha testing as it found them.
    const Case cases[] = {
        {"title", &Backdrop::drawTitle, blue, false},
        {"instructions", &Backdrop::drawInstructions, yellow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGameFrame(0, 0, 0);
        if (c.blendingBefore) {
            glEnable(GL_BLEND);
            glEnable(GL_ALPHA_TEST);
        }
        // A grey colour and a saved modelview let the checks see that drawing resets the colour to
        // white and restores the matrix.
        glColor3f(0.5f, 0.5f, 0.5f);
        GLdouble before[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, before);

        (Backdrop::instance().*c.draw)();
        glFinish();

        std::vector<Rgb> samples = fieldSamples();
        EXPECT_TRUE(near(samples[0], c.colour, 1));
        for (std::size_t i = 1; i < samples.size(); ++i) {
            EXPECT_FALSE(near(samples[i], black, 40)) << "corner " << i;
        }
        EXPECT_FALSE(enabled(GL_TEXTURE_2D));
        EXPECT_EQ(enabled(GL_BLEND), c.blendingBefore);
        EXPECT_EQ(enabled(GL_ALPHA_TEST), c.blendingBefore);
        EXPECT_TRUE(near(currentColour(), white, 0));
        GLdouble after[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
    }
}

TEST_F(BackdropGl, PlayBackdropShowsTheCurrentPictureAndLeavesSpriteStateOn)
{
    loadFrom(dir);
    Backdrop& backdrop = Backdrop::instance();
    startGameFrame(0, 0, 0);
    // Texturing is off and the colour would tint beforehand, so drawPlay must set up the state it
    // leaves on by itself.
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.1f, 0.2f, 0.3f);
    backdrop.drawPlay();
    glFinish();
    EXPECT_TRUE(near(backPixel(400, 300), red, 1));

    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_TRUE(enabled(GL_ALPHA_TEST));
    GLint source = 0;
    GLint destination = 0;
    GLint alphaFunction = 0;
    GLfloat alphaReference = -1;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunction);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaReference);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(alphaFunction, GL_GREATER);
    EXPECT_EQ(alphaReference, 0.0f);
    EXPECT_TRUE(near(currentColour(), white, 0));

    // Changing only currentList changes the picture shown: the second play picture is green.
    backdrop.currentList = backdrop.secondBackgroundList;
    startGameFrame(0, 0, 0);
    backdrop.drawPlay();
    glFinish();
    EXPECT_TRUE(near(backPixel(400, 300), green, 1));
}

TEST_F(BackdropGl, EdgesInEitherOrderDrawTheSameSquare)
{
    loadFrom(dir);
    Backdrop& backdrop = Backdrop::instance();
    // The edges are top 50, right 10, bottom 30, left -20. The grid samples 2 pixels either side
    // of each edge plus the middle, with x outer and y inner, so given[12] is the centre and
    // given[0] lies outside the top-left corner.
    backdrop.setRect(50, 10, 30, -20);
    startGameFrame(0, 0, 0);
    backdrop.drawPlay();
    glFinish();
    std::vector<Rgb> given;
    for (int x :
         {windowX(-20) - 2, windowX(-20) + 2, windowX(-5), windowX(10) - 2, windowX(10) + 2}) {
        for (int y :
             {windowY(50) - 2, windowY(50) + 2, windowY(40), windowY(30) - 2, windowY(30) + 2}) {
            given.push_back(backPixel(x, y));
        }
    }
    EXPECT_TRUE(near(given[12], red, 1));
    EXPECT_TRUE(near(given[0], black, 0));

    // The same rectangle with each pair of edges swapped must reproduce all 25 samples exactly.
    backdrop.setRect(30, -20, 50, 10);
    startGameFrame(0, 0, 0);
    backdrop.drawPlay();
    glFinish();
    std::size_t i = 0;
    for (int x :
         {windowX(-20) - 2, windowX(-20) + 2, windowX(-5), windowX(10) - 2, windowX(10) + 2}) {
        for (int y :
             {windowY(50) - 2, windowY(50) + 2, windowY(40), windowY(30) - 2, windowY(30) + 2}) {
            EXPECT_TRUE(near(backPixel(x, y), given[i], 0)) << x << "," << y;
            ++i;
        }
    }
}

TEST_F(BackdropGl, AFractionalWidthIsDrawnWhole)
{
    loadFrom(dir);
    Backdrop& backdrop = Backdrop::instance();
    // 10.7 units wide around x = 0: drawn 10 wide, window x 360..440 (not 357..443).
    backdrop.setRect(40, 5.35, 30, -5.35);
    startGameFrame(0, 0, 0);
    backdrop.drawPlay();
    glFinish();
    // At 8 pixels per unit, 10 units around the centre 400 span 360 to 440. The full 10.7 units
    // would cover 357.2 to 442.8, which includes the outer samples 358 and 441.
    int y = windowY(35);
    EXPECT_FALSE(near(backPixel(361, y), black, 40));
    EXPECT_FALSE(near(backPixel(438, y), black, 40));
    EXPECT_TRUE(near(backPixel(358, y), black, 0));
    EXPECT_TRUE(near(backPixel(441, y), black, 0));
}

TEST_F(BackdropGl, AMissingScreenPictureShowsWhite)
{
    ScratchDir empty;
    // The images folder holds none of the pictures, yet the title screen still covers the field,
    // in pure white.
    empty.makeDir("images");
    loadFrom(empty);
    startGameFrame(0, 0, 0);
    Backdrop::instance().drawTitle();
    glFinish();
    for (const Rgb& sample : fieldSamples()) {
        EXPECT_TRUE(near(sample, white, 0));
    }
}
