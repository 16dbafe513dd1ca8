// The particle system: slot ranges and handles, ageing, motion and the pause, and the drawing
// of each sheet, seen through the recording device.
#include "graphics/engine/particle.h"

#include "app/pausemanager.h"
#include "common/image.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

class ParticleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        particles = f.engine.GetParticle();
        f.engine.SetViewParams(Math::Vector(0, 0, -10), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    }

    int Create(ParticleType type, int sheet, Math::Vector pos = Math::Vector(0.5f, 0.5f, 0.0f),
               Math::Vector speed = Math::Vector(), float duration = 1.0f)
    {
        return particles->CreateParticle(pos, speed, Math::Point(0.1f, 0.1f), type, duration, 0.0f, 0.0f, sheet);
    }

    //! The quads one sheet draws
    std::vector<Drawn> Draw(int sheet)
    {
        f.device.ClearCalls();
        particles->DrawParticle(sheet);
        return f.device.GetDrawnPrimitives();
    }

    //! Centre and half width of an interface quad
    static Math::Point Centre(const Drawn& quad)
    {
        return Math::Point((quad.vertices[0].coord.x + quad.vertices[3].coord.x) / 2.0f,
                           (quad.vertices[0].coord.y + quad.vertices[3].coord.y) / 2.0f);
    }
    static float HalfWidth(const Drawn& quad) { return (quad.vertices[3].coord.x - quad.vertices[0].coord.x) / 2.0f; }

    RecordingEngine f;
    CParticle* particles = nullptr;
};

} // namespace

TEST_F(ParticleTest, EachKindTakesTheFirstFreeSlotOfItsOwnRange)
{
    // Kind 3 lives in slots 500-999; kind 4 in 1000-1499; kind 26 in 2000-2499.
    int first = Create(PARTI_3, 0);
    EXPECT_EQ(first & 0xFFFF, 500);
    EXPECT_EQ(Create(PARTI_4, 0) & 0xFFFF, 1000);
    EXPECT_EQ(Create(PARTI_26, 2) & 0xFFFF, 2000);
    EXPECT_EQ(Create(PARTI_49, 0) & 0xFFFF, 1500);

    for (int i = 1; i < 500; ++i)
        ASSERT_NE(Create(PARTI_7, 0), -1) << i;
    EXPECT_EQ(Create(PARTI_3, 0), -1);  // the 501st of the range
    EXPECT_NE(Create(PARTI_12, 0), -1);

    // Kinds made by other creators, and numbers outside the kinds, are refused.
    for (int type : { 0, 8, 22, 43, 46, 67, 99, 115, 125, 140 })
        EXPECT_EQ(Create(static_cast<ParticleType>(type), 0), -1) << type;
    EXPECT_EQ(Create(PARTI_12, 3), -1);

    // Handles carry a stamp in their high bits: a reused slot gets another one.
    int stamp = first >> 16;
    EXPECT_GT(Create(PARTI_13, 0) >> 16, stamp);
}

TEST_F(ParticleTest, ParticlesMoveAgeAndEndWithTheirLife)
{
    Create(PARTI_3, PARTICLE_SHEET_INTERFACE, Math::Vector(0.5f, 0.5f, 0), Math::Vector(0.2f, 0, 0), 1.0f);
    particles->FrameParticle(0.5f);  // the life fraction of this frame is taken before ageing
    particles->FrameParticle(0.0f);
    std::vector<Drawn> drawn = Draw(PARTICLE_SHEET_INTERFACE);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(Centre(drawn[0]).x, 0.6f, 1e-5f);
    EXPECT_NEAR(HalfWidth(drawn[0]), 0.05f, 1e-5f);  // kind 3 shrinks: zoom 1 - p
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 2);

    particles->FrameParticle(0.5f);
    particles->FrameParticle(0.0f);
    EXPECT_TRUE(Draw(PARTICLE_SHEET_INTERFACE).empty());
    // Its slot is free again.
    EXPECT_EQ(Create(PARTI_3, 0) & 0xFFFF, 500);
}

TEST_F(ParticleTest, ThePauseStopsTheWorldButNotTheInterface)
{
    Create(PARTI_12, PARTICLE_SHEET_WORLD, Math::Vector(0, 0, 0), Math::Vector(1, 0, 0));
    Create(PARTI_12, PARTICLE_SHEET_INTERFACE, Math::Vector(0.5f, 0.5f, 0), Math::Vector(0.1f, 0, 0));
    CPauseManager::GetInstance().SetPause(PAUSE_USER);
    particles->FrameParticle(1.0f);
    CPauseManager::GetInstance().ClearPause();

    std::vector<Drawn> world = Draw(PARTICLE_SHEET_WORLD);
    ASSERT_EQ(world.size(), 1u);
    float worldX = (world[0].vertices[0].coord.x + world[0].vertices[3].coord.x) / 2.0f;
    EXPECT_NEAR(worldX, 0.0f, 1e-5f);
    std::vector<Drawn> interface = Draw(PARTICLE_SHEET_INTERFACE);
    ASSERT_EQ(interface.size(), 1u);
    EXPECT_NEAR(Centre(interface[0]).x, 0.6f, 1e-5f);
    // Each sheet draws only its own particles.
    EXPECT_TRUE(Draw(PARTICLE_SHEET_FRONT).empty());
}

TEST_F(ParticleTest, WorldParticlesFaceTheEyeWithTheirRangesTexture)
{
    boost::filesystem::path textures = f.AddDataFolder() / "textures";
    CImage sheet(Math::IntPoint(16, 16));
    ASSERT_TRUE(sheet.SavePNG((textures / "effect00.png").string()));
    Create(PARTI_6, PARTICLE_SHEET_WORLD, Math::Vector(0, 0, 0), Math::Vector(), 10.0f);
    particles->FrameParticle(1.0f);  // kind 6 grows from nothing: drawn from its second frame
    particles->FrameParticle(0.0f);
    std::vector<Drawn> drawn = Draw(PARTICLE_SHEET_WORLD);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().texture, f.engine.LoadTexture("effect00.png").id);
    // The eye looks along +z: the quad lies in the x-y plane and its normal points at the eye.
    const Drawn& quad = drawn.back();
    for (const Vertex& v : quad.vertices)
    {
        EXPECT_NEAR(v.coord.z, 0.0f, 1e-5f);
        EXPECT_NEAR(v.normal.z, -1.0f, 1e-5f);
    }
    // Kind 6: the texture tile (0, 0.75)-(0.125, 0.875), inset half a texel
    EXPECT_FLOAT_EQ(quad.vertices[0].texCoord.x, 1.0f / 512.0f);
    EXPECT_FLOAT_EQ(quad.vertices[3].texCoord.y, 0.875f - 1.0f / 512.0f);
}

TEST_F(ParticleTest, ASmokeEmitterPuffsUntilItsUserDeletesIt)
{
    Create(PARTI_23, PARTICLE_SHEET_WORLD, Math::Vector(0, 0, 0), Math::Vector(), 0.1f);
    for (int frame = 0; frame < 10; ++frame)
        particles->FrameParticle(0.06f);
    // The emitter itself and one puff of kind 7 per frame, each living half a second
    size_t drawn = Draw(PARTICLE_SHEET_WORLD).size();
    EXPECT_GE(drawn, 8u);
    EXPECT_LE(drawn, 11u);
}

TEST_F(ParticleTest, TheTerrainsWindPushesWorldParticlesAndItsGroundStopsTheirFall)
{
    // Centre of a world quad: the particle's position
    auto position = [this](int sheet) {
        std::vector<Drawn> drawn = Draw(sheet);
        EXPECT_EQ(drawn.size(), 1u);
        Math::Vector sum;
        for (const Vertex& v : drawn.at(0).vertices)
            sum += v.coord;
        return sum * 0.25f;
    };

    f.engine.GetTerrain()->SetWind(Math::Vector(10, 0, 0));
    const Math::Point dim(0.1f, 0.1f);
    // Kind 12 lives until its user deletes it; both feel the wind fully, only the world one moves.
    particles->CreateParticle(Math::Vector(0, 0, 0), Math::Vector(), dim, PARTI_12, 1.0f, 0.0f, 1.0f,
                              PARTICLE_SHEET_WORLD);
    particles->CreateParticle(Math::Vector(0.5f, 0.5f, 0), Math::Vector(), dim, PARTI_12, 1.0f, 0.0f, 1.0f,
                              PARTICLE_SHEET_INTERFACE);
    for (int frame = 0; frame < 10; ++frame)
        particles->FrameParticle(0.1f);
    const Math::Vector pushed = position(PARTICLE_SHEET_WORLD);
    EXPECT_GT(pushed.x, 0.0f);
    EXPECT_LE(pushed.x, 20.0f);   // at most twice the wind for the second it blew
    EXPECT_NEAR(pushed.y, 0.0f, 1e-5f);
    EXPECT_NEAR(Centre(Draw(PARTICLE_SHEET_INTERFACE).at(0)).x, 0.5f, 1e-5f);

    // A heavy world particle falls onto the ground (height 0 on a flat, empty terrain) and is
    // put back on it, three quarters of its half height up, instead of sinking through.
    f.engine.GetTerrain()->SetWind(Math::Vector());
    particles->FlushParticle();
    particles->CreateParticle(Math::Vector(0, 5, 0), Math::Vector(), dim, PARTI_12, 1.0f, 50.0f, 0.0f,
                              PARTICLE_SHEET_WORLD);
    for (int frame = 0; frame < 15; ++frame)   // falling free, it would be 9 below the ground now
        particles->FrameParticle(0.05f);
    EXPECT_GE(position(PARTICLE_SHEET_WORLD).y, 0.0f);
}

TEST_F(ParticleTest, BubblesEndAtTheWaterSurfaceAndSprayWhenItFallsBackIn)
{
    f.engine.GetWater()->SetLevel(10.0f);
    const Math::Point dim(0.5f, 0.5f);
    auto create = [this, dim](ParticleType type, float y, float speed) {
        return particles->CreateParticle(Math::Vector(0, y, 0), Math::Vector(0, speed, 0), dim, type, 10.0f, 0.0f,
                                         0.0f, PARTICLE_SHEET_WORLD);
    };
    const struct
    {
        ParticleType type;
        float y, speed;
        bool remains;
    } cases[] = {
        { PARTI_48, 5.0f, 10.0f, false },   // a bubble rising through the surface
        { PARTI_48, 0.0f, 0.0f, true },     // a bubble under water
        { PARTI_106, 15.0f, -10.0f, false },  // spray falling back in
        { PARTI_121, 15.0f, -10.0f, false },  // vapour too
        { PARTI_106, 20.0f, 0.0f, true },   // spray in the air
    };
    for (const auto& c : cases)
        ASSERT_NE(create(c.type, c.y, c.speed), -1);
    particles->FrameParticle(1.0f);

    // A live particle is drawn where it is; those that ended are not
    std::vector<float> drawnHeights;
    for (const Drawn& d : Draw(PARTICLE_SHEET_WORLD))
        drawnHeights.push_back((d.vertices[0].coord.y + d.vertices[3].coord.y) / 2.0f);
    std::vector<float> expected;
    for (const auto& c : cases)
    {
        if (c.remains)
            expected.push_back(c.y + c.speed);
    }
    ASSERT_EQ(drawnHeights.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(drawnHeights[i], expected[i], 1e-4f);
}
