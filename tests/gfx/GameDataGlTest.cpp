// The game's own pictures under data/images all load into textures.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "gfx/Backdrop.h"
#include "gfx/SpriteSet.h"
#include "support/GlWindow.h"

namespace {
// Zero and negatives fail the first test; x & (x - 1) clears the lowest set bit, so it is zero
// only when one bit is set: 64 & 63 = 0, but 48 & 47 = 32.
bool powerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

void expectLoadedPicture(int list)
{
    ASSERT_GE(list, 0);
    // A list that binds no texture yields 0, which the next assert refuses.
    int texture = textureBoundBy(list);
    ASSERT_GT(texture, 0);
    LevelSize size = textureLevelSize(texture, 0);
    EXPECT_TRUE(powerOfTwo(size.width)) << size.width;
    EXPECT_TRUE(powerOfTwo(size.height)) << size.height;
}
}

TEST(GameDataGl, EverySpriteAndBackdropPictureLoads)
{
    openGameWindow();
    // Picture paths are opened relative to the data directory, so it must be current while
    // SpriteSet is built and loadPictures runs.
    WorkingDirectory inside(STAMPEDO_DATA_DIR);
    SpriteSet set;
    expectLoadedPicture(set.chainLink);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectLoadedPicture(set.bullFrames[i]);
        expectLoadedPicture(set.bullFramesMirrored[i]);
    }
    for (int list : set.stumpFrames) {
        expectLoadedPicture(list);
    }
    expectLoadedPicture(set.bullLeg);

    Backdrop& backdrop = Backdrop::instance();
    // Backdrop is one shared instance, so lists an earlier test may have built are cleared before
    // this load.
    backdrop.backgroundList = -1;
    backdrop.secondBackgroundList = -1;
    backdrop.titleScreenList = -1;
    backdrop.instructionsList = -1;
    backdrop.loadPictures();
    for (int list : {backdrop.backgroundList, backdrop.secondBackgroundList,
                     backdrop.titleScreenList, backdrop.instructionsList}) {
        expectLoadedPicture(list);
    }
}
