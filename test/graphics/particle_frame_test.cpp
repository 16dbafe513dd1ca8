// The particle frame update over simulated frames: life curves, bounces and their sounds, the
// pause, bursts by density, shots into the ground, phases of no time, glitter and fog.
#include "graphics/engine/particle.h"

#include "app/pausemanager.h"
#include "graphics/engine/terrain.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

class ParticleFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        particles = f.Particles();
        f.GenerateTerrain();
        f.engine.SetViewParams(Math::Vector(0, 20, -40), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    }

    std::vector<Drawn> Draw(int sheet) { return f.Draw(sheet); }

    static float HalfWidth(const Drawn& quad)
    {
        return std::fabs(quad.vertices[3].coord.x - quad.vertices[0].coord.x) / 2.0f;
    }

    static bool Finite(const std::vector<Drawn>& drawn)
    {
        for (const Drawn& d : drawn)
        {
            for (const Vertex& v : d.vertices)
            {
                if (!std::isfinite(v.coord.x) || !std::isfinite(v.coord.y) || !std::isfinite(v.coord.z))
                    return false;
            }
        }
        return true;
    }

    EffectEngine f;
    CParticle* particles = nullptr;
};

} // namespace

TEST_F(ParticleFrameTest, EachKindGrowsShrinksAndEndsAlongItsLife)
{
    // Interface particles of half width 0.1 and a life of 1 s, seen at 0.2 s and at 1.2 s.
    const struct
    {
        ParticleType type;
        float zoomAt02;   // the zoom at a fifth of its life
        bool endsAt1;     // removed once its life is over
    } cases[] = {
        { PARTI_1, 0.9f, true },    // 1 - p/2
        { PARTI_7, 0.8f, true },    // 1 - p
        { PARTI_10, 0.2f, true },   // p
        { PARTI_32, 1.6f, true },   // 1 + 3p
        { PARTI_50, 1.2f, true },   // 1 + 5 p^2
        { PARTI_6, 0.8f, true },    // grows over the first quarter: 4p
        { PARTI_90, 0.4f, true },   // 2p in the first half
        { PARTI_94, 0.2f / 0.3f, true },
        { PARTI_124, 2.4f, true },  // 1 + 7p
        { PARTI_12, 1.0f, false },  // lives until its user deletes it
        { PARTI_61, 0.1f * (1.0f + std::sin(0.2f * 0.7f) * 0.01f), false },  // a sphere: its dimension, breathing
    };
    for (const auto& c : cases)
    {
        particles->FlushParticle();
        particles->CreateParticle(Math::Vector(0.5f, 0.5f, 0), Math::Vector(), Math::Point(0.1f, 0.1f), c.type, 1.0f,
                                  0.0f, 0.0f, PARTICLE_SHEET_INTERFACE);
        particles->FrameParticle(0.2f);
        particles->FrameParticle(0.0f);
        std::vector<Drawn> drawn = Draw(PARTICLE_SHEET_INTERFACE);
        if (c.type == PARTI_61)
        {
            // A sphere: drawn as one strip scaled by its zoom, the length of its world matrix's axes.
            ASSERT_EQ(drawn.size(), 1u) << c.type;
            const Math::Matrix& world = drawn[0].world;
            float scale = std::sqrt(world.m[0] * world.m[0] + world.m[1] * world.m[1] + world.m[2] * world.m[2]);
            EXPECT_NEAR(scale, c.zoomAt02, 1e-4f);
        }
        else
        {
            ASSERT_EQ(drawn.size(), 1u) << c.type;
            EXPECT_NEAR(HalfWidth(drawn[0]), 0.1f * c.zoomAt02, 1e-4f) << c.type;
        }
        particles->FrameParticle(1.0f);
        particles->FrameParticle(0.0f);
        EXPECT_EQ(Draw(PARTICLE_SHEET_INTERFACE).empty(), c.endsAt1) << c.type;
    }
}

TEST_F(ParticleFrameTest, AThrownPartBouncesThreeTimesWithFadingKnocksThenSinks)
{
    int part = particles->CreatePart(Math::Vector(0, 10, 0), Math::Vector(), PARTI_67, 100.0f, 20.0f, 5.0f, 0.0f,
                                     PARTICLE_SHEET_WORLD);
    ASSERT_NE(part, -1);

    float lastY = 10.0f;
    int rises = 0;
    float previousSpeed = 0.0f;
    for (int frame = 0; frame < 2000; ++frame)
    {
        particles->FrameParticle(0.01f);
        Math::Vector pos;
        if (!particles->GetPosition(part, pos))
            break;
        float speed = (pos.y - lastY) / 0.01f;
        if (speed > 0.0f && previousSpeed <= 0.0f)
            ++rises;
        previousSpeed = speed;
        lastY = pos.y;
    }
    EXPECT_EQ(rises, 3);

    // Each bounce knocks more softly: (1 - 0.3 bounces) x weight x 0.1.
    std::vector<CRecordingSound::Played> knocks = f.sound.Of(1);
    ASSERT_EQ(knocks.size(), 3u);
    EXPECT_NEAR(knocks[0].amplitude, 0.5f, 1e-5f);
    EXPECT_NEAR(knocks[1].amplitude, 0.35f, 1e-5f);
    EXPECT_NEAR(knocks[2].amplitude, 0.2f, 1e-5f);

    // After the third it sinks into the ground and is gone 10 below it.
    Math::Vector pos;
    EXPECT_FALSE(particles->GetPosition(part, pos));
    EXPECT_GT(lastY, -10.5f);
    EXPECT_LT(lastY, -9.0f);

    // A light part makes no sound; one that lies still below the ground ends at 20 s of age.
    f.sound.played.clear();
    particles->CreatePart(Math::Vector(0, 1, 0), Math::Vector(), PARTI_67, 100.0f, 20.0f, 3.0f, 0.0f,
                          PARTICLE_SHEET_WORLD);
    for (int frame = 0; frame < 300; ++frame)
        particles->FrameParticle(0.01f);
    EXPECT_TRUE(f.sound.Of(1).empty());
}

TEST_F(ParticleFrameTest, ThePauseFreezesTheParticlesUnlessTheHelpBrowserIsOpen)
{
    // The browser stops the world's sheet itself; what it leaves moving is drawn in front of
    // it, the helper robot's puffs among them.
    const struct
    {
        const char* name;
        bool help;
        bool moves;
    } cases[] = {
        { "paused", false, false },
        { "paused with the help browser open", true, true },
    };
    for (const auto& c : cases)
    {
        particles->FlushParticle();
        int front = particles->CreateParticle(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0), Math::Point(1, 1),
                                              PARTI_12, 1.0f, 0.0f, 0.0f, PARTICLE_SHEET_FRONT);
        int glow = particles->CreateParticle(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0), Math::Point(1, 1), PARTI_95,
                                             10.0f, 0.0f, 0.0f, PARTICLE_SHEET_FRONT);
        if (c.help)
            f.main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
        CPauseManager::GetInstance().SetPause(PAUSE_USER);
        particles->FrameParticle(1.0f);
        CPauseManager::GetInstance().ClearPause();

        Math::Vector pos;
        ASSERT_TRUE(particles->GetPosition(front, pos));
        EXPECT_EQ(pos.x, c.moves ? 1.0f : 0.0f) << c.name;
        ASSERT_TRUE(particles->GetPosition(glow, pos));
        EXPECT_EQ(pos.x, 1.0f) << c.name;  // the pause glow always goes on
        f.main->StopDisplayInfo();
    }
}

TEST_F(ParticleFrameTest, ABurstScattersByTheParticleDensity)
{
    const struct
    {
        float density;
        int pieces;   // kind 25
        int trails;   // kind 71, trailed
    } cases[] = {
        { 0.0f, 0, 0 },
        { 1.0f, 10, 5 },
        { 2.0f, 20, 10 },
    };
    for (const auto& c : cases)
    {
        particles->FlushParticle();
        f.engine.SetParticleDensity(c.density);
        particles->CreateParticle(Math::Vector(0, 20, 0), Math::Vector(), Math::Point(4, 4), PARTI_24, 0.5f, 0.0f, 0.0f,
                                  PARTICLE_SHEET_WORLD);
        particles->FrameParticle(0.5f);
        particles->FrameParticle(0.0f);  // its life is over: it bursts
        int all = f.LiveInRange(PARTI_117);
        particles->DeleteParticle(PARTI_25);
        int trails = f.LiveInRange(PARTI_117);
        EXPECT_EQ(all - trails, c.pieces) << c.density;
        EXPECT_EQ(trails, c.trails) << c.density;
    }
}

TEST_F(ParticleFrameTest, AShotIntoTheGroundImpactsOnItEverySecondTimeAndSoundsEveryFourth)
{
    std::vector<int> shown;
    for (int shot = 1; shot <= 4; ++shot)
    {
        int handle = particles->CreateParticle(Math::Vector(10, 1, 0), Math::Vector(0, -30, 0), Math::Point(1, 1),
                                               PARTI_21, 5.0f, 0.0f, 0.0f, PARTICLE_SHEET_WORLD);
        Math::Vector pos;
        for (int frame = 0; frame < 20 && particles->GetPosition(handle, pos); ++frame)
            particles->FrameParticle(0.05f);
        EXPECT_FALSE(particles->GetPosition(handle, pos)) << shot;
        shown.push_back(f.LiveInRange(PARTI_117));
    }
    // One glow of kind 123 after the second and one more after the fourth.
    EXPECT_EQ(shown, std::vector<int>({ 0, 1, 1, 2 }));
    std::vector<CRecordingSound::Played> heard = f.sound.Of(80);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(heard[0].pos.y, 0.0f);  // on the ground

    // The glows lie where the shots were at their last test, put on the ground.
    particles->FrameParticle(0.0f);
    for (const Drawn& glow : Draw(PARTICLE_SHEET_WORLD))
    {
        Math::Vector centre = (glow.vertices[0].coord + glow.vertices[3].coord) / 2.0f;
        EXPECT_NEAR(centre.x, 10.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    }
}

TEST_F(ParticleFrameTest, APhaseOfNoTimeIsOverAtOnce)
{
    // A sphere of kind 59 lives until its closing phase ends; a closing phase of 0 s ends it
    // in the next frame, without a frame of undefined size.
    int sphere = particles->CreateParticle(Math::Vector(0, 5, 0), Math::Vector(), Math::Point(2, 2), PARTI_59, 1.0f,
                                           0.0f, 0.0f, PARTICLE_SHEET_WORLD);
    particles->FrameParticle(0.5f);
    particles->SetPhase(sphere, PARTI_PHASE_END, 0.0f);
    particles->FrameParticle(0.1f);
    Math::Vector pos;
    EXPECT_FALSE(particles->GetPosition(sphere, pos));

    // A fog sheet of no time (a scene's fog of delay 0) stays and draws a finite quad.
    f.engine.SetFog(true);
    int fog = particles->CreateParticle(Math::Vector(0, 8, 0), Math::Vector(), Math::Point(10, 10), PARTI_111, 1.0f,
                                        0.0f, 0.0f, PARTICLE_SHEET_WORLD);
    particles->SetPhase(fog, PARTI_PHASE_START, 0.0f);
    for (int frame = 0; frame < 3; ++frame)
        particles->FrameParticle(0.1f);
    std::vector<Drawn> drawn = Draw(PARTICLE_SHEET_WORLD);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(Finite(drawn));
}

TEST_F(ParticleFrameTest, GlitterCyclesForEverAroundItsCentre)
{
    // Kind 55 keeps its centre in its speed and the spread of its places in its mass.
    const Math::Vector centre(30, 5, 30);
    int glitter = particles->CreateParticle(centre, centre, Math::Point(1, 1), PARTI_55, 0.3f, 4.0f, 0.0f,
                                            PARTICLE_SHEET_WORLD);
    for (int frame = 0; frame < 500; ++frame)
    {
        particles->FrameParticle(0.05f);
        Math::Vector pos;
        ASSERT_TRUE(particles->GetPosition(glitter, pos)) << frame;
        EXPECT_LE(std::fabs(pos.x - centre.x), 2.0f);
        EXPECT_LE(std::fabs(pos.y - centre.y), 2.0f);
        EXPECT_LE(std::fabs(pos.z - centre.z), 2.0f);
    }
}

TEST_F(ParticleFrameTest, AFogSheetFadesAsTheEyePassesThroughIt)
{
    f.engine.SetFog(true);
    const struct
    {
        float height;  // of the sheet above the eye
        bool drawn;
    } cases[] = {
        { 0.0f, false },  // at the eye's height: intensity 0
        { 5.0f, true },
        { -5.0f, true },
    };
    for (const auto& c : cases)
    {
        particles->FlushParticle();
        particles->CreateParticle(Math::Vector(0, 20 + c.height, 0), Math::Vector(), Math::Point(10, 10), PARTI_107,
                                  10.0f, 0.0f, 0.0f, PARTICLE_SHEET_WORLD);
        particles->FrameParticle(1.0f);
        particles->FrameParticle(0.0f);
        EXPECT_EQ(Draw(PARTICLE_SHEET_WORLD).size(), c.drawn ? 1u : 0u) << c.height;
    }
    // Without the fog setting, fog draws nothing but still tints.
    f.engine.SetFog(false);
    particles->FrameParticle(0.0f);
    EXPECT_TRUE(Draw(PARTICLE_SHEET_WORLD).empty());
    EXPECT_GT(particles->GetFogColor(Math::Vector(0, 19, 0)).b, 0.0f);
}
