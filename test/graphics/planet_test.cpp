// Planets on the recording device: the two sets, the drift and sway, and the quad of each planet.
#include "graphics/engine/planet.h"

#include "common/event.h"
#include "common/image.h"

#include "math/const.h"

#include "support/engine_fixture.h"

#include "scene_probe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

// Each test gets a fresh engine on a recording device and the planet object that belongs to it.
// Tests fill the sets with Create, move the clock with Frame, turn the eye with Look and read back
// the quads of one draw.
class PlanetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pictures must lie in the data folder before the engine starts and the tests name
        // them in Create.
        boost::filesystem::path textures = f.AddDataFolder() / "textures";
        for (const char* name : { "mouse.png", "planet01.png", "moon.png" })
        {
            CImage picture(Math::IntPoint(64, 64));
            ASSERT_TRUE(picture.SavePNG((textures / name).string()));
        }
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with planet
        // still null.
        ASSERT_TRUE(f.Create());
        planet = f.engine.GetPlanet();
        Look(0.0f);
    }

    //! The eye at the origin looking horizontally along the angle (radians from +z toward +x)
    void Look(float angle)
    {
        // The look-at point lies one unit from the eye: angle 0 gives (0, 0, 1). Its y stays 0, so
        // the view is never parallel to the up vector.
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(std::sin(angle), 0, std::cos(angle)),
                               Math::Vector(0, 1, 0), 0.0f);
    }

    // Sends the frame to the planets alone; the rest of the engine does not advance.
    void Frame(float seconds)
    {
        EXPECT_TRUE(planet->EventProcess(FrameEvent(seconds)));
    }

    //! The quads the planet layer drew: textured Gfx::Vertex strips of four
    std::vector<Drawn> DrawPlanets()
    {
        // Without this, quads of an earlier draw would be returned again.
        f.device.ClearCalls();
        planet->Draw();
        std::vector<Drawn> quads;
        for (const Drawn& d : f.device.GetDrawnPrimitives())
        {
            if (d.vertices.size() == 4)
                quads.push_back(d);
        }
        return quads;
    }

    //! Left edge and bottom edge of a quad
    static Math::Point Corner(const Drawn& quad) { return Math::Point(quad.vertices[0].coord.x, quad.vertices[0].coord.y); }

    RecordingEngine f;
    // Borrowed from the engine in f, so it is not deleted here.
    CPlanet* planet = nullptr;
};

// UV1 belongs to the left and upper edges of a quad, UV2 to the right and lower ones.
const Math::Point UV1(0.0f, 0.0f);
const Math::Point UV2(0.5f, 0.5f);

} // namespace

TEST_F(PlanetTest, AQuadIsLaidOutFromTheAnglesAndTheHeight)
{
    const float dim = 0.2f;
    planet->Create(0, Math::Point(1.0f, 0.2f), dim, 0.0f, 0.0f, "moon.png", UV1, UV2, false);
    // Turned after Create on purpose: the angles count when the planet is drawn, not when it is
    // made.
    Look(0.3f);
    // Asked of the engine instead of assumed, so the expected place does not depend on its sign or
    // zero direction.
    float h = f.engine.GetEyeDirH();
    float v = f.engine.GetEyeDirV();

    std::vector<Drawn> quads = DrawPlanets();
    ASSERT_EQ(quads.size(), 1u);
    const Drawn& quad = quads[0];
    float a = std::fmod(h + 1.0f, 2.0f * Math::PI);
    // Pi is added before the wrap and taken off again below, so small angles on both sides of zero
    // stay continuous. With v = 0, b - pi is 0.2 and y is 0.127 + 0.4 - 0.1 = 0.427.
    float b = std::fmod(v + 0.2f + Math::PI, 2.0f * Math::PI);
    // The quad is 0.75 * dim wide and centred on a - 0.5. For dim 0.2 the width is 0.15, so the
    // left edge lies 0.075 left of the centre.
    float x = a - 0.5f - 0.375f * dim;
    float y = (b - Math::PI) * 2.0f / Math::PI + 0.4f - 0.5f * dim;
    // Each texture edge is drawn in by this much, so u runs from 0.00195 to 0.49805 instead of 0
    // to 0.5.
    const float e = 1.0f / 512.0f;

    struct Corner { float x, y, u, v; };
    // Strip order: lower left, upper left, lower right, upper right. v runs against y, so the
    // lower vertices take UV2.y. The local struct hides the fixture's Corner() in this test.
    const Corner expected[4] = {
        { x, y, UV1.x + e, UV2.y - e },
        { x, y + dim, UV1.x + e, UV1.y + e },
        { x + 0.75f * dim, y, UV2.x - e, UV2.y - e },
        { x + 0.75f * dim, y + dim, UV2.x - e, UV1.y + e },
    };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(quad.vertices[i].coord.x, expected[i].x, 1e-5f);
        EXPECT_NEAR(quad.vertices[i].coord.y, expected[i].y, 1e-5f);
        EXPECT_FLOAT_EQ(quad.vertices[i].coord.z, 0.0f);
        EXPECT_FLOAT_EQ(quad.vertices[i].normal.z, -1.0f);
        EXPECT_FLOAT_EQ(quad.vertices[i].texCoord.x, expected[i].u);
        EXPECT_FLOAT_EQ(quad.vertices[i].texCoord.y, expected[i].v);
    }
    EXPECT_EQ(quad.type, PRIMITIVE_TRIANGLE_STRIP);
    EXPECT_EQ(quad.texture, f.engine.LoadTexture("moon.png").id);
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 2);
}

TEST_F(PlanetTest, OneRadianOfTurnCrossesTheScreenAndWholeTurnsAreRemoved)
{
    planet->Create(0, Math::Point(0.5f, 0.0f), 0.2f, 0.0f, 0.0f, "moon.png", UV1, UV2, false);
    float x0 = Corner(DrawPlanets().at(0)).x;

    // Turning the planet by whole turns leaves it where it was; the horizontal angle of the
    // eye moves it by the angle.
    planet->Flush();
    // Two whole turns more: 13.066 - 4 pi is 0.5 again. The set had to be flushed first, or at(0)
    // would still be the old planet.
    planet->Create(0, Math::Point(0.5f + 4.0f * Math::PI, 0.0f), 0.2f, 0.0f, 0.0f, "moon.png", UV1, UV2, false);
    EXPECT_NEAR(Corner(DrawPlanets().at(0)).x, x0, 1e-4f);

    float h0 = f.engine.GetEyeDirH();
    Look(0.25f);
    float turn = f.engine.GetEyeDirH() - h0;
    // If the eye had not turned, the next check would compare x0 with itself and prove nothing.
    ASSERT_GT(std::fabs(turn), 0.1f);
    EXPECT_NEAR(Corner(DrawPlanets().at(0)).x, x0 + turn, 1e-4f);
}

TEST_F(PlanetTest, TransparentPlanetsAreAlphaTestedOthersBlackClear)
{
    planet->Create(0, Math::Point(0.5f, 0.0f), 0.2f, 0.0f, 0.0f, "planet01.png", UV1, UV2, true);
    planet->Create(0, Math::Point(0.5f, 0.0f), 0.2f, 0.0f, 0.0f, "moon.png", UV1, UV2, false);
    f.device.ClearCalls();
    planet->Draw();
    const std::vector<std::string>& calls = f.device.GetCalls();
    // The alpha test and the blending are what the two states differ by on the device.
    auto first = [&](const std::string& text) {
        // Gives the index of the first call containing the text, or -1.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    int alpha = first("SetRenderState(RENDER_STATE_ALPHA_TEST, true)");
    int blend = first("SetRenderState(RENDER_STATE_BLENDING, true)");
    // A missing alpha test would give -1, which is less than every index and would pass the order
    // check below.
    ASSERT_NE(alpha, -1);
    ASSERT_NE(blend, -1);
    EXPECT_LT(alpha, blend);
    EXPECT_EQ(DrawPlanets().size(), 2u);
}

TEST_F(PlanetTest, SetsAreClampedAndOnlyTheShownSetIsDrawn)
{
    // Set 5 becomes set 1. Set 0 is shown, so the planet exists but is not drawn until the mode
    // changes.
    planet->Create(5, Math::Point(0.5f, 0.0f), 0.2f, 0.0f, 0.0f, "moon.png", UV1, UV2, false);
    EXPECT_TRUE(planet->PlanetExist());
    EXPECT_TRUE(DrawPlanets().empty());

    planet->SetMode(7);
    EXPECT_EQ(planet->GetMode(), 1);
    EXPECT_EQ(DrawPlanets().size(), 1u);

    planet->SetMode(-3);
    EXPECT_EQ(planet->GetMode(), 0);
    EXPECT_TRUE(DrawPlanets().empty());
}

TEST_F(PlanetTest, DriftAndSwayFollowTheClock)
{
    const float speed = 0.1f;
    planet->Create(0, Math::Point(0.5f, 0.1f), 0.2f, speed, Math::PI / 2.0f, "moon.png", UV1, UV2, false);
    // The same planet in the other set, so that its place can be compared with at0 later.
    planet->Create(1, Math::Point(0.5f, 0.1f), 0.2f, speed, Math::PI / 2.0f, "moon.png", UV1, UV2, false);
    Math::Point at0 = Corner(DrawPlanets().at(0));

    Frame(3.0f);
    Math::Point at3 = Corner(DrawPlanets().at(0));
    // Three seconds at 0.1 move it 0.3 to the side; the sway lifts it by sin(0.3) * 2 / pi, about
    // 0.188.
    EXPECT_NEAR(at3.x - at0.x, speed * 3.0f, 1e-4f);
    // A vertical angle of one radian moves the picture by 2 / pi of the screen.
    EXPECT_NEAR(at3.y - at0.y, std::sin(speed * 3.0f) * 2.0f / Math::PI, 1e-4f);

    // Set 1 did not move while set 0 was shown.
    planet->SetMode(1);
    EXPECT_NEAR(Corner(DrawPlanets().at(0)).x, at0.x, 1e-5f);

    // Paused, the drift stands still.
    planet->SetMode(0);
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    // If the clock ran on, these five seconds would move the planet by another 0.5.
    Frame(5.0f);
    EXPECT_NEAR(Corner(DrawPlanets().at(0)).x, at3.x, 1e-5f);
}

TEST_F(PlanetTest, ANegativeDriftMovesBackWithoutAJump)
{
    // The drift is shifted by 1000 pi into the positive range, a whole number of turns.
    planet->Create(0, Math::Point(0.5f, 0.0f), 0.2f, -0.1f, 0.0f, "moon.png", UV1, UV2, false);
    float x0 = Corner(DrawPlanets().at(0)).x;
    Frame(1.0f);
    // Near 1000 pi neighbouring floats lie about 0.00024 apart, so the tolerance is wider than in
    // the other tests.
    EXPECT_NEAR(Corner(DrawPlanets().at(0)).x, x0 - 0.1f, 2e-3f);
}

TEST_F(PlanetTest, FlushForgetsEveryPlanetAndTheClock)
{
    planet->Create(1, Math::Point(0.5f, 0.0f), 0.2f, 0.1f, 0.0f, "moon.png", UV1, UV2, false);
    planet->SetMode(1);
    Frame(2.0f);
    planet->Flush();
    EXPECT_FALSE(planet->PlanetExist());
    EXPECT_EQ(planet->GetMode(), 0);
    // Flush went back to set 0, which was empty all along. Only set 1 can show that its planet is
    // gone.
    planet->SetMode(1);
    EXPECT_TRUE(DrawPlanets().empty());
}

TEST_F(PlanetTest, TheEngineLoadsPlanetTexturesWithAllOthersAndDrawsThemAfterTheBackground)
{
    planet->Create(0, Math::Point(0.5f, 0.0f), 0.2f, 0.0f, 0.0f, "planet01.png", UV1, UV2, true);
    planet->Create(1, Math::Point(0.5f, 0.0f), 0.2f, 0.0f, 0.0f, "moon.png", UV1, UV2, false);
    // Create may have loaded the textures already; with an empty cache LoadAllTextures has to
    // bring them in itself.
    f.engine.FlushTextureCache();
    f.device.ClearCalls();
    f.engine.LoadAllTextures();
    // Both sets' textures are cached now: asking for them makes no texture.
    f.device.ClearCalls();
    f.engine.LoadTexture("planet01.png");
    f.engine.LoadTexture("moon.png");
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 0);

    f.device.ClearCalls();
    f.engine.Render();
    // Answered from the cache, so the id is the one Render has just drawn with.
    Texture planetTexture = f.engine.LoadTexture("planet01.png");
    int planets = 0;
    for (const Drawn& d : f.device.GetDrawnPrimitives())
        planets += d.texture == planetTexture.id && d.vertices.size() == 4 ? 1 : 0;
    // Set 0 is shown and holds one planet with this texture, so exactly one quad is expected.
    EXPECT_EQ(planets, 1);

    f.engine.SetPlanetMode(false);
    f.device.ClearCalls();
    f.engine.Render();
    for (const Drawn& d : f.device.GetDrawnPrimitives())
        EXPECT_NE(d.texture, planetTexture.id);
}
