// The nineteen sprite pictures of the play objects, built in a real GL context.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "PngFixtures.h"
#include "gfx/SpriteSet.h"
#include "support/GlWindow.h"

namespace {
// The sprite files, in the order the set builds them.
std::vector<std::string> spriteFiles()
{
    // Lists the 19 sprite files in the set's build order: chainlink at index 0, bull1 to bull6 at
    // 1 to 6, bull1r to bull6r at 7 to 12, stump1 to stump5 at 13 to 17, and bullLeg at 18.
    std::vector<std::string> files = {"chainlink.png"};
    for (int i = 1; i <= 6; ++i) {
        files.push_back("bull" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 6; ++i) {
        files.push_back("bull" + std::to_string(i) + "r.png");
    }
    for (int i = 1; i <= 5; ++i) {
        files.push_back("stump" + std::to_string(i) + ".png");
    }
    files.push_back("bullLeg.png");
    return files;
}

// Collects the set's display-list handles in the same order as spriteFiles, so handles[i] belongs
// to files[i] in both tests.
std::vector<int> handlesInOrder(const SpriteSet& set)
{
    std::vector<int> handles = {set.chainLink};
    handles.insert(handles.end(), std::begin(set.bullFrames), std::end(set.bullFrames));
    handles.insert(handles.end(), std::begin(set.bullFramesMirrored),
                   std::end(set.bullFramesMirrored));
    handles.insert(handles.end(), std::begin(set.stumpFrames), std::end(set.stumpFrames));
    handles.push_back(set.bullLeg);
    return handles;
}
}

TEST(SpriteSetGl, EveryListIsBuiltEvenWithPicturesMissing)
{
    openGameWindow();
    ScratchDir dir;
    dir.write("images/bull3.png", solidPng(2, 2, 10, 20, 30));
    dir.write("images/stump5.png", solidPng(2, 2, 10, 20, 30));
    WorkingDirectory inside(dir.root);

    SpriteSet set;
    std::vector<int> handles = handlesInOrder(set);
    ASSERT_EQ(handles.size(), 19u);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_GE(handles[i], 0) << i;
        EXPECT_TRUE(glIsList(static_cast<GLuint>(handles[i]))) << i;
        // Only bull3.png (index 3) and stump5.png (index 17) exist in the scratch directory. Only
        // those two lists bind a nonzero texture, while the other 17 lists must still exist as GL
        // lists.
        EXPECT_EQ(textureBoundBy(handles[i]) != 0, i == 3 || i == 17) << i;
    }
}

TEST(SpriteSetGl, EachListShowsItsOwnFileAndTexturesAreMadeInTableOrder)
{
    openGameWindow();
    ScratchDir dir;
    std::vector<std::string> files = spriteFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        int n = static_cast<int>(i);
        // Gives each file its own colour from its index. For example, index 2 gives (20, 230, 2)
        // and index 18 gives (180, 70, 18), so all 19 colours differ and stay within 0 to 250.
        dir.write("images/" + files[i], solidPng(1, 1, n * 10, 250 - n * 10, n));
    }
    WorkingDirectory inside(dir.root);

    SpriteSet set;
    std::vector<int> handles = handlesInOrder(set);
    int previousTexture = 0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(files[i]);
        int n = static_cast<int>(i);
        int texture = textureBoundBy(handles[i]);
        // Texture names must rise strictly along the table, which shows the textures are created
        // in file order.
        EXPECT_GT(texture, previousTexture);
        previousTexture = texture;
        // Reading back the single texel and finding this file's colour with alpha 255 shows the
        // list binds the texture made from its own file.
        EXPECT_EQ(textureTexels(texture, 0), (std::vector<int>{n * 10, 250 - n * 10, n, 255}));
    }
}
