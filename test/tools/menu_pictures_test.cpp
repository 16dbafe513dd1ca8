// Tests of the menu pages' pictures: what the pages draw over them must stay readable.
#include "datagen/dusk.h"
#include "datagen/splashes.h"

#include "picture_checks.h"

#include <gtest/gtest.h>

namespace
{

using namespace DataGen;

// The credits page draws its labels and the authors' text in black straight on its picture,
// across the middle of the screen (its text box spans an eighth to nine tenths of the width):
// there the picture must be light.
TEST(MenuPicturesTest, TheCreditsTextStandsOnLightGround)
{
    constexpr int LIGHT_ENOUGH = 170;
    const CCanvas credits = DrawCreditsBackground();
    ASSERT_EQ(credits.GetWidth(), BACKGROUND_SIDE);
    int darkest = 255;
    for (int y = BACKGROUND_SIDE / 5; y < BACKGROUND_SIDE * 4 / 5; ++y)
        for (int x = BACKGROUND_SIDE / 8; x < BACKGROUND_SIDE * 9 / 10; ++x)
            darkest = std::min(darkest, Brightness(credits.GetPixel(x, y)));
    EXPECT_GE(darkest, LIGHT_ENOUGH);
}

} // namespace
