// A glyph's texture and display list in a real GL context: the texels come back
// intact, the quad sits at (left, top) from the pen with the bitmap's top row
// up, and the list moves the pen by the advance.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <GL/gl.h>

#include "BitmapFixtures.h"
#include "TextTestSupport.h"
#include "gfx/PowerOfTwo.h"
#include "support/GlWindow.h"
#include "support/Textures.h"
#include "text/GlyphList.h"
#include "text/GlyphTexels.h"

namespace {

// The pen sits well inside the 800 x 600 pixel projection, so every case's quad and its 3-pixel
// margin are read back from inside the window.
const int penX = 200;
const int penY = 300;

// One glyph in pixels: left and top place the bitmap's top-left corner relative to the pen, and
// advance is how far the list moves the pen.
struct GlyphCase {
    const char* name;
    unsigned int width;
    unsigned int rows;
    int left;
    int top;
    int advance;
};

// The window is opened once for the suite and kept, so every test draws into the same context;
// each test gets its own FreeType library, texture name and list.
class GlyphLists : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openGameWindow();
    }

    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        glGenTextures(1, &texture);
        list = glGenLists(1);
    }

    void TearDown() override
    {
        glDeleteLists(list, 1);
        glDeleteTextures(1, &texture);
        FT_Done_FreeType(library);
    }

    // Black glyph on white, as the game prints it, with back faces culled.
    void drawAtPen()
    {
        usePixelProjection();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        // With back faces culled, a quad wound clockwise would draw nothing and leave the block
        // white, so the pixel check also catches a wrong winding.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        // A black colour times the glyph's luminance-alpha texel gives alpha equal to coverage, so
        // a white pixel blends to 255 minus coverage, the value the pixel check expects.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0, 0, 0, 1);
        // The translate stays on the modelview after the list runs, so the list's own advance
        // shows up in the matrix read back below.
        glTranslatef(penX, penY, 0);
        glCallList(list);
    }

    FT_Library library = nullptr;
    GLuint texture = 0;
    GLuint list = 0;
};

TEST_F(GlyphLists, TexturesHoldTheBitmapAndQuadsSitAtTheBitmapOffset)
{
    // 64 is already a power of two and 65 rounds up to 128; negative left puts the quad left of
    // the pen, and the descender's 12 rows under a top of 4 hang 8 rows below the pen.
    const GlyphCase cases[] = {
        {"empty bitmap", 0, 0, 0, 0, 27},
        {"3 x 5", 3, 5, 2, 5, 6},
        {"64 wide", 64, 3, 1, 3, 66},
        {"65 wide", 65, 3, 1, 3, 67},
        {"one texel wide, several rows", 1, 9, 4, 9, 8},
        {"negative left", 6, 4, -3, 4, 5},
        {"descender below the baseline", 5, 12, 1, 4, 7},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> storage;
        FT_Bitmap bitmap = greyFixture(c.width, c.rows, static_cast<int>(c.width), storage);
        GlyphTexels texels = expandBitmap(library, bitmap);
        uploadGlyphTexture(texture, texels);
        compileGlyphList(list, texture, texels, c.left, c.top, c.advance);

        LevelSize size = textureLevelSize(static_cast<int>(texture), 0);
        // The texture is the bitmap rounded up to a power of two in each direction, e.g. 3 x 5
        // gives 4 x 8.
        ASSERT_EQ(size.width, static_cast<int>(nextPowerOfTwo(c.width)));
        ASSERT_EQ(size.height, static_cast<int>(nextPowerOfTwo(c.rows)));
        // Four ints a texel; red and alpha must both equal coverage inside the bitmap's corner
        // (its top row at y = 0) and 0 in the padding.
        std::vector<int> rgba = textureTexels(static_cast<int>(texture), 0);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                bool inBitmap =
                    static_cast<unsigned int>(x) < c.width && static_cast<unsigned int>(y) < c.rows;
                int expected = inBitmap ? fixtureCoverage(x, y) : 0;
                const int* texel = &rgba[(static_cast<size_t>(y) * size.width + x) * 4];
                ASSERT_EQ(texel[0], expected) << "texel " << x << "," << y;
                ASSERT_EQ(texel[3], expected) << "texel " << x << "," << y;
            }
        }

        drawAtPen();
        float x = 0;
        float y = 0;
        modelviewOrigin(x, y);
        // The pen ends at pen plus advance in x and unchanged in y, e.g. 200 + 6 = 206 for the 3 x
        // 5 case.
        EXPECT_FLOAT_EQ(x, static_cast<float>(penX + c.advance));
        EXPECT_FLOAT_EQ(y, static_cast<float>(penY));

        // The bitmap's top-left pixel is at (left, top) from the pen, y up,
        // so its top row y spans window row penY + top - 1 - y.
        const int margin = 3;
        // For the descender top is 304, so bitmap row 0 lands on window row 303 and row 11 on 292.
        int left = penX + c.left;
        int top = penY + c.top;
        // The margin reaches 3 pixels past the bitmap on every side, so ink drawn outside the
        // quad's place fails against the white 255 expected there.
        PixelBlock block(left - margin, top - static_cast<int>(c.rows) - margin,
                         static_cast<int>(c.width) + 2 * margin,
                         static_cast<int>(c.rows) + 2 * margin);
        for (int py = block.y0; py < block.y0 + block.height; ++py) {
            for (int px = block.x0; px < block.x0 + block.width; ++px) {
                int column = px - left;
                int row = top - 1 - py;
                bool inBitmap = column >= 0 && row >= 0 && column < static_cast<int>(c.width)
                                && row < static_cast<int>(c.rows);
                int expected = inBitmap ? 255 - fixtureCoverage(column, row) : 255;
                // The tolerance of 2 absorbs rounding in the texture lookup and the blend.
                ASSERT_NEAR(block.at(px, py), expected, 2) << "pixel " << px << "," << py;
            }
        }
    }
}

TEST_F(GlyphLists, CallersUnpackSettingsSurviveTheUpload)
{
    // 8 differs from GL's default of 4, so the check can tell whether the upload left the caller's
    // alignment alone; the test restores 4 for later tests.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    GlyphTexels texels;
    uploadGlyphTexture(texture, texels);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}
