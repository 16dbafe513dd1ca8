// How a scene looks on the player's settings: which textures take the scene's colours and the
// astronaut's, where their pictures keep their own, and which decorative objects the gadget
// quantity keeps.
#include "level/robotmain.h"

#include "common/image.h"
#include "graphics/engine/engine.h"
#include "screen/maindialog.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

//! Pictures of 256 a side: the excluded rectangles are measured on that side
const int SIDE = 256;

class LooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        main = f.main.get();
        textures = f.AddDataFolder() / "textures";
    }

    //! A picture all of one colour among the textures
    void Paint(const std::string& name, const Gfx::Color& color)
    {
        CImage image(Math::IntPoint(SIDE, SIDE));
        for (int y = 0; y < SIDE; ++y)
        {
            for (int x = 0; x < SIDE; ++x)
                image.SetPixel(Math::IntPoint(x, y), color);
        }
        ASSERT_TRUE(image.SavePNG((textures / name).string()));
    }

    //! The share of the texture's pixels that are no longer \a painted (0 when it was never made)
    float Changed(const std::string& name, const Gfx::Color& painted)
    {
        Gfx::Texture texture = f.engine.LoadTexture(name);
        const std::vector<Gfx::IntColor>* pixels = f.device.GetTexturePixels(texture.id);
        if (pixels == nullptr || pixels->empty())
            return 0.0f;
        int changed = 0;
        for (const Gfx::IntColor& p : *pixels)
        {
            const bool same = std::abs(p.r - static_cast<int>(painted.r * 255.0f + 0.5f)) <= 1 &&
                              std::abs(p.g - static_cast<int>(painted.g * 255.0f + 0.5f)) <= 1 &&
                              std::abs(p.b - static_cast<int>(painted.b * 255.0f + 0.5f)) <= 1;
            changed += same ? 0 : 1;
        }
        return static_cast<float>(changed) / pixels->size();
    }

    RecordingEngine f;
    CRobotMain* main = nullptr;
    boost::filesystem::path textures;
};

TEST_F(LooksTest, TheScenesColourPairsRecolourTheirTexturesButWhereThePicturesKeepTheirs)
{
    const Gfx::Color vehicle = main->GetRefColor(CRobotMain::COLOR_PAIR_VEHICLE);
    const Gfx::Color insect = main->GetRefColor(CRobotMain::COLOR_PAIR_INSECT);
    const Gfx::Color water = main->GetRefColor(CRobotMain::COLOR_PAIR_WATER);
    const struct
    {
        const char* texture;
        Gfx::Color painted;
        float changed;    // share of the picture
    } cases[] = {
        { "roller.png", vehicle, 1.0f },
        { "factory.png", vehicle, 1.0f },
        { "drawer.png", vehicle, 0.625f },   // its lower part keeps its colours
        { "ant.png", insect, 1.0f - 0.5f * 0.375f },
        { "mother.png", insect, 1.0f },
        { "effect00.png", water, 0.375f * 0.25f },  // only the water of the effects' sheet
        { "effect02.png", water, 0.25f * 0.25f },
    };
    for (const auto& c : cases)
        Paint(c.texture, c.painted);

    // A scene that names no colour changes nothing.
    main->ChangeColor();
    for (const auto& c : cases)
        EXPECT_EQ(Changed(c.texture, c.painted), 0.0f) << c.texture;

    main->SetNewColor(CRobotMain::COLOR_PAIR_VEHICLE, Gfx::Color(0.9f, 0.1f, 0.1f, 0.0f));
    main->SetNewColor(CRobotMain::COLOR_PAIR_INSECT, Gfx::Color(0.2f, 0.2f, 0.9f, 0.0f));
    main->SetNewColor(CRobotMain::COLOR_PAIR_WATER, Gfx::Color(0.9f, 0.3f, 0.1f, 0.0f));
    main->SetWaterColorShift(0.1f);
    main->ChangeColor();
    for (const auto& c : cases)
        EXPECT_NEAR(Changed(c.texture, c.painted), c.changed, 0.01f) << c.texture;

    // A new scene starts from the references again.
    main->ResetColorPairs();
    EXPECT_FLOAT_EQ(main->GetNewColor(CRobotMain::COLOR_PAIR_VEHICLE).r, vehicle.r);
}

TEST_F(LooksTest, TheHairOfThePlayersFaceTakesItsColour)
{
    // The faces' own hair as painted, in the files of faces 1 to 4
    const Gfx::Color hair[] = {
        Gfx::Color(0.3515625f, 0.37109375f, 0.33203125f, 0.0f), Gfx::Color(0.2890625f, 0.2265625f, 0.1796875f, 0.0f),
        Gfx::Color(0.2734375f, 0.15625f, 0.03125f, 0.0f), Gfx::Color(0.2890625f, 0.0625f, 0.0f, 0.0f),
    };
    const struct
    {
        int face;
        const char* texture;   // the one recoloured
    } cases[] = {
        { 1, "face02.png" }, { 3, "face04.png" },
        { 7, "face04.png" },   // a face of a damaged appearance file is held to the four
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.face);
        for (int i = 0; i < 4; ++i)
            Paint("face0" + std::to_string(i + 1) + ".png", hair[i]);
        for (int i = 0; i < 4; ++i)
            f.engine.DeleteTexture("face0" + std::to_string(i + 1) + ".png");
        main->GetMainDialog()->SetGamerFace(c.face);
        main->ChangeColor();
        const int index = c.texture[5] - '1';
        // The whole face but its eyes and mouth takes the hair's colour.
        const float eyes = (0.59765625f - 0.41015625f) * (0.4759036f - 0.28313252f);
        EXPECT_NEAR(Changed(c.texture, hair[index]), 1.0f - eyes, 0.01f);
        for (int i = 0; i < 4; ++i)
        {
            if (i != index)
            {
                EXPECT_EQ(Changed("face0" + std::to_string(i + 1) + ".png", hair[i]), 0.0f) << i;
            }
        }
    }
    main->GetMainDialog()->SetGamerFace(0);
}

TEST_F(LooksTest, TheGadgetQuantityKeepsAShareOfEachTenDecorations)
{
    const struct
    {
        float quantity;
        const char* kept;   // of the ranks 0 to 9
    } cases[] = {
        { 0.0f, "----------" }, { 0.1f, "-x--------" },  { 0.15f, "-x--------" }, { 0.2f, "-x---x----" },
        { 0.3f, "-x-x-x----" }, { 0.4f, "-x-x-x-x--" },  { 0.5f, "-x-x-x-x-x" }, { 0.6f, "-x-xxx-x-x" },
        { 0.7f, "-x-xxx-xxx" }, { 0.8f, "-xxxxx-xxx" },  { 0.9f, "-xxxxxxxxx" }, { 1.0f, "xxxxxxxxxx" },
    };
    for (const auto& c : cases)
    {
        f.engine.SetGadgetQuantity(c.quantity);
        for (int rank : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 1007 })
        {
            EXPECT_EQ(main->TestGadgetQuantity(rank), c.kept[rank % 10] == 'x')
                << "quantity " << c.quantity << ", rank " << rank;
        }
    }
    f.engine.SetGadgetQuantity(1.0f);
}

} // namespace
