// Pictures as textured unit squares, drawn in a real GL context and read
// back from the window: placement, orientation, culling, failed loads, and
// the textures the loader makes.
#include <gtest/gtest.h>

#include "DecodeCases.h"
#include "GlTestSupport.h"
#include "PngFixtures.h"
#include "gfx/PictureScaling.h"
#include "gfx/QuadList.h"
#include "support/GlWindow.h"

namespace {
// 4 x 4 in four quadrants: red top left, green top right, blue bottom left,
// yellow bottom right (as the picture is viewed).
std::vector<unsigned char> cornersPng()
{
    PngRecipe recipe;
    recipe.width = 4;
    recipe.height = 4;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            Rgb c = y < 2 ? (x < 2 ? red : green) : (x < 2 ? blue : yellow);
            recipe.samples.insert(recipe.samples.end(), {c.r, c.g, c.b});
        }
    }
    return encodePng(recipe);
}

// -1 in both means nothing built or loaded yet, so loadQuadList loads the file; texture receives
// the texture it made, or 0 when loading failed.
int load(const std::string& path, int& texture)
{
    int list = -1;
    texture = -1;
    loadQuadList(list, texture, path.c_str());
    return list;
}

int load(const std::string& path)
{
    int texture = -1;
    return load(path, texture);
}

class QuadListGl : public testing::Test {
protected:
    // Every test needs a GL context before any list or texture is made.
    void SetUp() override
    {
        openGameWindow();
    }
    ScratchDir dir;
};
}

TEST_F(QuadListGl, CoversTheRectangleUprightAndNotMirrored)
{
    int list = load(dir.write("corners.png", cornersPng()));
    startGameFrame(1, 1, 1);
    // World x -30..10, y 25..55: window x 160..480, y 160..400.
    drawListAt(list, -10, 40, 40, 30);

    // One point per quadrant around the rectangle's centre at (320, 280); matching the quadrant
    // colours shows the picture is neither flipped nor mirrored.
    EXPECT_TRUE(near(backPixel(240, 220), red, 2));
    EXPECT_TRUE(near(backPixel(400, 220), green, 2));
    EXPECT_TRUE(near(backPixel(240, 340), blue, 2));
    EXPECT_TRUE(near(backPixel(400, 340), yellow, 2));

    struct Edge {
        int insideX, insideY, outsideX, outsideY;
    };
    // Each edge is probed 2 to 3 px inside, where the picture must not look white, and 2 to 3 px
    // outside, where the white background must be exact.
    const Edge edges[] = {
        {162, 280, 157, 280},
        {477, 280, 482, 280},
        {320, 162, 320, 157},
        {320, 397, 320, 402},
    };
    for (const Edge& e : edges) {
        EXPECT_FALSE(near(backPixel(e.insideX, e.insideY), white, 30))
            << e.insideX << "," << e.insideY;
        EXPECT_TRUE(near(backPixel(e.outsideX, e.outsideY), white, 0))
            << e.outsideX << "," << e.outsideY;
    }
}

TEST_F(QuadListGl, FacingAwayItIsCulled)
{
    int list = load(dir.write("corners.png", cornersPng()));
    struct Case {
        double width;
        double height;
        bool drawn;
    };
    // Negating one scale reverses the quad's winding, so it is culled; negating both keeps the
    // winding.
    const Case cases[] = {{-40, 30, false}, {40, -30, false}, {-40, -30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        startGameFrame(1, 1, 1);
        drawListAt(list, -10, 40, c.width, c.height);
        EXPECT_EQ(near(backPixel(240, 220), white, 0), !c.drawn);
        EXPECT_EQ(near(backPixel(400, 340), white, 0), !c.drawn);
    }
    // Both axes flipped is a half turn: the top left quadrant is now bottom right.
    EXPECT_TRUE(near(backPixel(400, 340), red, 2));
}

TEST_F(QuadListGl, MissingFileDrawsAnUntexturedSquareInTheCurrentColour)
{
    int texture = -1;
    int list = load(dir.path("missing.png"), texture);
    EXPECT_EQ(texture, 0);
    ASSERT_GE(list, 0);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(list)));

    startGameFrame(1, 1, 1);
    // Without a texture the quad takes the current colour: 0.2, 0.4 and 0.6 × 255 give 51, 102 and
    // 153.
    glColor3f(0.2f, 0.4f, 0.6f);
    // At 8 px per world unit, a 20-unit square centred on (400, 300) reaches 80 px each way, so 78
    // px off probes just inside its corner.
    drawListAt(list, 0, 37.5, 20, 20);
    EXPECT_TRUE(near(backPixel(400, 300), {51, 102, 153}, 1));
    EXPECT_TRUE(near(backPixel(400 - 78, 300 - 78), {51, 102, 153}, 1));
}

TEST_F(QuadListGl, ABuiltListIsNeverBuiltOrLoadedAgain)
{
    int firstTexture = -1;
    int list = load(dir.write("red.png", solidPng(2, 2, 255, 0, 0)), firstTexture);
    std::string greenPath = dir.write("green.png", solidPng(2, 2, 0, 255, 0));

    int sameList = list;
    int texture = -1;
    loadQuadList(sameList, texture, greenPath.c_str());
    EXPECT_EQ(sameList, list);
    // Texture stays -1, showing the green file was not loaded.
    EXPECT_EQ(texture, -1);
    // No texture or list name past the first ones was made, and the drawn colour is still the red
    // picture's.
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(firstTexture + 1)));
    EXPECT_FALSE(glIsList(static_cast<GLuint>(list + 1)));

    startGameFrame(1, 1, 1);
    drawListAt(list, 0, 37.5, 20, 20);
    EXPECT_TRUE(near(backPixel(400, 300), red, 1));
}

TEST_F(QuadListGl, AKnownTextureGetsANewListWithoutLoading)
{
    int texture = -1;
    int first = load(dir.write("red.png", solidPng(2, 2, 255, 0, 0)), texture);
    int known = texture;

    int second = -1;
    // With a texture already given, the path is not loaded, so a missing file does not matter.
    loadQuadList(second, texture, dir.path("not-there.png").c_str());
    EXPECT_EQ(texture, known);
    EXPECT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(textureBoundBy(second), known);
}

TEST_F(QuadListGl, BrokenFilesGiveTextureZeroQuietly)
{
    std::vector<unsigned char> good = cornersPng();
    // Keeps IDAT's length and type and four of its data bytes.
    std::vector<unsigned char> truncated(good.begin(), good.begin() + findChunk(good, "IDAT") + 12);
    std::vector<unsigned char> badCrc = good;
    breakCrc(badCrc, "IDAT");
    std::vector<unsigned char> scrambled = good;
    scrambleChunk(scrambled, "IDAT");

    const std::string paths[] = {
        dir.path("missing.png"),
        dir.write("empty.png", {}),
        dir.write("text.png", {'b', 'u', 'l', 'l'}),
        dir.write("truncated.png", truncated),
        dir.write("badCrc.png", badCrc),
        dir.write("scrambled.png", scrambled),
        dir.makeDir("directory.png"),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int texture = -1;
        int list = load(path, texture);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(texture, 0);
        EXPECT_GE(list, 0);
        // Each failed load still gives a usable list, binding texture 0.
        EXPECT_EQ(textureBoundBy(list), 0);
    }
}

TEST_F(QuadListGl, TextureSizeFormatAndContentForEveryPictureKind)
{
    std::vector<DecodeCase> cases = decodeCases();
    PngRecipe oddSides;
    oddSides.width = 5;
    oddSides.height = 3;
    oddSides.samples.assign(5 * 3 * 3, 90);
    cases.push_back({"oddSidesRgb", oddSides, 3, {}});
    PngRecipe wide = oddSides;
    wide.width = 100;
    wide.height = 1;
    wide.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    wide.samples.assign(100 * 4, 90);
    cases.push_back({"wideRgba", wide, 4, {}});

    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        int texture = -1;
        load(dir.write(c.name + ".png", encodePng(c.recipe)), texture);
        ASSERT_GT(texture, 0);
        // A limit of 1 << 30 leaves only the rounding up to a power of two: 5 x 3 becomes 8 x 4
        // and 100 x 1 becomes 128 x 1.
        int width = textureSide(c.recipe.width, 1 << 30);
        int height = textureSide(c.recipe.height, 1 << 30);
        LevelSize size = textureLevelSize(texture, 0);
        EXPECT_EQ(size.width, width);
        EXPECT_EQ(size.height, height);
        bool alpha = c.channels == 4;
        // RGB pictures are stored as GL_RGB8 with no alpha bits, RGBA ones as GL_RGBA8.
        EXPECT_EQ(textureLevelParameter(texture, 0, GL_TEXTURE_INTERNAL_FORMAT),
                  alpha ? GL_RGBA8 : GL_RGB8);
        EXPECT_EQ(textureLevelParameter(texture, 0, GL_TEXTURE_ALPHA_SIZE) > 0, alpha);
        EXPECT_GT(textureLevelParameter(texture, 0, GL_TEXTURE_RED_SIZE), 0);

        // Texels are compared only when no resize happened, since resampling changes values; the
        // added cases carry no expected pixels.
        if (width == c.recipe.width && height == c.recipe.height && !c.pixels.empty()) {
            std::vector<int> expected;
            for (std::size_t i = 0; i < c.pixels.size(); i += c.channels) {
                expected.insert(expected.end(), c.pixels.begin() + i, c.pixels.begin() + i + 3);
                // Texels are read back as RGBA, so an RGB picture's texels carry alpha 255.
                expected.push_back(alpha ? c.pixels[i + 3] : 255);
            }
            EXPECT_EQ(textureTexels(texture, 0), expected);
        }
    }
}

TEST_F(QuadListGl, FullMipmapChainByAveraging)
{
    // 4 x 2 RGBA: levels 4 x 2, 2 x 1, 1 x 1, each from the one above.
    PngRecipe recipe;
    recipe.width = 4;
    recipe.height = 2;
    recipe.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    recipe.samples = {0,  0,   0, 0,   4,  40,  100, 255, 8, 80, 200, 255, 12, 120, 0,   255,
                      16, 160, 8, 255, 20, 200, 4,   0,   0, 0,  0,   0,   2,  2,   250, 255};
    int texture = -1;
    load(dir.write("mip.png", encodePng(recipe)), texture);
    ASSERT_GT(texture, 0);

    EXPECT_EQ(textureLevelSize(texture, 1).width, 2);
    EXPECT_EQ(textureLevelSize(texture, 1).height, 1);
    // Rounded averages, e.g. red (0 + 4 + 16 + 20 + 2) / 4 = 10.
    EXPECT_EQ(textureTexels(texture, 1), (std::vector<int>{10, 100, 28, 128, 6, 51, 113, 191}));
    EXPECT_EQ(textureLevelSize(texture, 2).width, 1);
    EXPECT_EQ(textureLevelSize(texture, 2).height, 1);
    // Level 2 is built from rounded level 1, not from the picture: green (100 + 51) / 2 = 75.5
    // gives 76, where averaging all eight original greens would give 75.
    EXPECT_EQ(textureTexels(texture, 2), (std::vector<int>{8, 76, 71, 160}));
    // Width 0 means level 3 does not exist: the chain stops at 1 x 1.
    EXPECT_EQ(textureLevelSize(texture, 3).width, 0);

    // 5 x 3 becomes 8 x 4, whose chain has four levels.
    PngRecipe odd;
    odd.width = 5;
    odd.height = 3;
    odd.samples.assign(5 * 3 * 3, 40);
    load(dir.write("odd.png", encodePng(odd)), texture);
    const LevelSize chain[] = {{8, 4}, {4, 2}, {2, 1}, {1, 1}, {0, 0}};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(textureLevelSize(texture, level).width, chain[level].width) << level;
        EXPECT_EQ(textureLevelSize(texture, level).height, chain[level].height) << level;
    }
    // A uniform picture stays uniform down the chain, with alpha 255 for RGB.
    EXPECT_EQ(textureTexels(texture, 3), (std::vector<int>{40, 40, 40, 255}));
}

TEST_F(QuadListGl, ClampedLinearTexturesAndTheCallersPixelStoreKept)
{
    // Alignments other than 1 and no bound texture are set first, so the checks below show the
    // loader put back what it found.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glBindTexture(GL_TEXTURE_2D, 0);
    int texture = -1;
    load(dir.write("rgb.png", solidPng(3, 3, 1, 2, 3)), texture);
    ASSERT_GT(texture, 0);

    GLint unpack = 0;
    GLint pack = 0;
    GLint bound = -1;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unpack, 4);
    EXPECT_EQ(pack, 8);
    EXPECT_EQ(bound, 0);

    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}
