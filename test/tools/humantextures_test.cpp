// The astronaut's textures under the appearance's recolouring, as the engine applies it with the colours, tolerances and left-out rectangles of the game: the suit, the band and the hair take the player's colours, and nothing else does.
#include "datagen/humanmodels.h"

#include "common/image.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

const std::string TEXTURE_FOLDER = MORVANE_TEST_BINARY_DIR "/data/textures/";

//! The player's colours of the test: nothing like the references
const Gfx::Color NEW_SUIT(0.9f, 0.1f, 0.1f, 0.0f);
const Gfx::Color NEW_BAND(0.1f, 0.8f, 0.2f, 0.0f);
const Gfx::Color NEW_HAIR(0.1f, 0.3f, 0.9f, 0.0f);

class HumanTexturesTest : public ::testing::Test
{
protected:
    //! The texture's pixels as the engine made them after recolouring it, and as the file has them
    void Recolour(const std::string& name, Gfx::Color ref1, Gfx::Color new1, Gfx::Color ref2, Gfx::Color new2,
                  float tolerance1, float tolerance2, Math::Point* exclude)
    {
        ASSERT_TRUE(m_original.Load(TEXTURE_FOLDER + name)) << name;
        ASSERT_TRUE(f.engine.ChangeTextureColor(name, ref1, new1, ref2, new2, tolerance1, tolerance2, Math::Point(0, 0),
                                                Math::Point(1, 1), exclude, 0.0f, false));
        const std::vector<Gfx::IntColor>* pixels = f.device.GetTexturePixels(f.engine.LoadTexture(name).id);
        ASSERT_NE(pixels, nullptr) << name;
        m_recoloured = *pixels;
        m_side = m_original.GetSize().x;
    }

    Gfx::IntColor Before(int x, int y) { return m_original.GetPixelInt(Math::IntPoint(x, y)); }
    Gfx::IntColor After(int x, int y) { return m_recoloured[static_cast<size_t>(y * m_side + x)]; }

    //! Whether every pixel in the middle of the swatch (what the models sample) has moved by the
    //! change from the reference to the new colour, or kept its colour
    void ExpectSwatch(const DataGen::Swatch& s, bool moved, Gfx::Color ref, Gfx::Color to, const std::string& what)
    {
        for (int y = s.y + s.h / 4; y < s.y + s.h * 3 / 4; ++y)
        {
            for (int x = s.x + s.w / 4; x < s.x + s.w * 3 / 4; ++x)
            {
                const Gfx::IntColor b = Before(x, y), a = After(x, y);
                auto expected = [&](uint8_t c, float r, float n) {
                    return moved ? std::round(std::fmin(255.0f, std::fmax(0.0f, c + (n - r) * 255.0f))) : static_cast<float>(c);
                };
                const float error = std::fabs(a.r - expected(b.r, ref.r, to.r)) + std::fabs(a.g - expected(b.g, ref.g, to.g)) +
                                    std::fabs(a.b - expected(b.b, ref.b, to.b));
                ASSERT_LE(error, 6.0f) << what << " at " << x << ", " << y << (moved ? " kept its colour" : " was recoloured");
            }
        }
    }

    RecordingEngine f;
    CImage m_original;
    std::vector<Gfx::IntColor> m_recoloured;
    int m_side = 0;
};

} // namespace

TEST_F(HumanTexturesTest, TheSuitAndTheBandTakeThePlayersColoursAndNothingElseDoes)
{
    const Gfx::Color suit(0.8046875f, 0.8046875f, 0.796875f, 0.0f), band(0.99609375f, 0.515625f, 0.00390625f, 0.0f);
    Math::Point exclude[] = {Math::Point(0.75f, 0.0f), Math::Point(1.0f, 0.25f), Math::Point(0.8125f, 0.875f),
                             Math::Point(1.0f, 1.0f), Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f)};
    Recolour("human.png", suit, NEW_SUIT, band, NEW_BAND, 0.3f, 0.01f, exclude);
    for (const auto& [swatch, recolour] : DataGen::HumanTextureSwatches())
    {
        const std::string what = "human.png swatch at " + std::to_string(swatch.x) + ", " + std::to_string(swatch.y);
        if (recolour == DataGen::Recolour::SUIT)
            ExpectSwatch(swatch, true, suit, NEW_SUIT, what);
        else if (recolour == DataGen::Recolour::BAND)
            ExpectSwatch(swatch, true, band, NEW_BAND, what);
        else
            ExpectSwatch(swatch, false, suit, suit, what);
    }
}

TEST_F(HumanTexturesTest, EachFacesHairTakesThePlayersColourAndItsSkinAndFeaturesKeepTheirs)
{
    // The reference colour and tolerance by which the appearance finds each face's hair
    const struct
    {
        Gfx::Color hair;
        float tolerance;
    } faces[4] = {{Gfx::Color(0.3515625f, 0.37109375f, 0.33203125f, 0.0f), 0.15f},
                  {Gfx::Color(0.2890625f, 0.2265625f, 0.1796875f, 0.0f), 0.2f},
                  {Gfx::Color(0.2734375f, 0.15625f, 0.03125f, 0.0f), 0.3f},
                  {Gfx::Color(0.2890625f, 0.0625f, 0.0f, 0.0f), 0.2f}};
    Math::Point exclude[] = {Math::Point(0.41015625f, 0.28313252f), Math::Point(0.59765625f, 0.4759036f),
                             Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f)};
    for (int face = 0; face < 4; ++face)
    {
        const std::string name = "face0" + std::to_string(face + 1) + ".png";
        Recolour(name, faces[face].hair, NEW_HAIR, Gfx::Color(), Gfx::Color(), faces[face].tolerance, 0.0f, exclude);
        ExpectSwatch(DataGen::FaceHair(face), true, faces[face].hair, NEW_HAIR, name + " hair");
        ExpectSwatch(DataGen::FaceSkin(face), false, faces[face].hair, faces[face].hair, name + " skin");
        // The face itself, between the hairline and the chin: the eyes, nose, mouth and cheeks
        // lie in the rectangle left out, the skin around them is too far from the hair to change
        DataGen::Swatch front{name.c_str(), 96, 64, 64, 80, 0.0f};
        ExpectSwatch(front, false, faces[face].hair, faces[face].hair, name + " face");
    }
}
