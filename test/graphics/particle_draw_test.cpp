// The particle drawing as the recording device receives it: the draw calls of each kind, rays
// growing and vanishing, trails behind their particles, and what a zoom of 0 hides.
#include "graphics/engine/particle.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

class ParticleDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        particles = f.Particles();
        f.engine.SetViewParams(Math::Vector(0, 10, -40), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    }

    int Create(ParticleType type, Math::Point dim = Math::Point(1, 1), float duration = 1.0f,
               Math::Vector pos = Math::Vector(0, 5, 0))
    {
        return particles->CreateParticle(pos, Math::Vector(), dim, type, duration, 0.0f, 0.0f, PARTICLE_SHEET_WORLD);
    }

    std::vector<Drawn> Draw() { return f.Draw(PARTICLE_SHEET_WORLD); }

    EffectEngine f;
    CParticle* particles = nullptr;
};

} // namespace

TEST_F(ParticleDrawTest, SpheresAndSplashRingsAreMeshesOfTheirOwn)
{
    const struct
    {
        ParticleType type;
        size_t vertices;  // of its one strip
    } spheres[] = {
        { PARTI_56, 8 * 11 * 2 },    // 8 rings of 10 segments
        { PARTI_59, 16 * 17 * 2 },   // 16 rings of 16 segments
    };
    for (const auto& c : spheres)
    {
        particles->FlushParticle();
        Create(c.type, Math::Point(3, 3), 2.0f);
        particles->FrameParticle(1.0f);
        particles->FrameParticle(0.0f);
        std::vector<Drawn> drawn = Draw();
        ASSERT_EQ(drawn.size(), 1u) << c.type;
        EXPECT_EQ(drawn[0].type, PRIMITIVE_TRIANGLE_STRIP);
        EXPECT_EQ(drawn[0].vertices.size(), c.vertices) << c.type;
        EXPECT_EQ(f.engine.GetStatisticTriangle(), static_cast<int>(c.vertices)) << c.type;
        // Placed at the particle by its world matrix; the next drawing is untransformed again.
        EXPECT_FLOAT_EQ(drawn[0].world.m[13], 5.0f);
        EXPECT_TRUE(Math::MatricesEqual(f.device.GetTransform(TRANSFORM_WORLD), Math::Matrix()));
    }

    // The splash ring: five bands of ten quads while it widens, nothing once its zoom reaches 1.
    particles->FlushParticle();
    Create(PARTI_101, Math::Point(2, 1), 1.0f);
    particles->FrameParticle(0.5f);
    particles->FrameParticle(0.0f);
    std::vector<Drawn> drawn = Draw();
    ASSERT_EQ(drawn.size(), 5u);
    for (const Drawn& band : drawn)
        EXPECT_EQ(band.vertices.size(), 22u);
    particles->SetZoom(particles->CreateParticle(Math::Vector(), Math::Vector(), Math::Point(2, 1), PARTI_101, 1.0f,
                                                 0.0f, 0.0f, PARTICLE_SHEET_WORLD),
                       1.0f);
    EXPECT_EQ(Draw().size(), 5u);
}

TEST_F(ParticleDrawTest, AFragmentIsItsTriangleFlattenedAndTurnedToTheEye)
{
    // A triangle with edges 3, 4 and 5 becomes a right triangle of half sides 1.5 and 2.5.
    EngineTriangle triangle;
    triangle.triangle[0].coord = Math::Vector(0, 0, 0);
    triangle.triangle[1].coord = Math::Vector(3, 0, 0);
    triangle.triangle[2].coord = Math::Vector(3, 4, 0);
    for (int i = 0; i < 3; ++i)
        triangle.triangle[i].texCoord = Math::Point(0.1f * i, 0.2f * i);
    triangle.tex1Name = "effect00.png";
    ASSERT_NE(particles->CreateFrag(Math::Vector(7, 5, 0), Math::Vector(), &triangle, PARTI_22, 3.0f, 0.0f, 0.0f,
                                    PARTICLE_SHEET_WORLD),
              -1);
    // Thrown parts are never drawn.
    particles->CreatePart(Math::Vector(), Math::Vector(), PARTI_67, 3.0f, 0.0f, 5.0f, 0.0f, PARTICLE_SHEET_WORLD);

    std::vector<Drawn> drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].type, PRIMITIVE_TRIANGLES);
    ASSERT_EQ(drawn[0].verticesTex2.size(), 3u);
    const VertexTex2* v = drawn[0].verticesTex2.data();
    EXPECT_TRUE(Math::VectorsEqual(v[0].coord, Math::Vector(-1.5f, 2.5f, 0.0f)));
    EXPECT_TRUE(Math::VectorsEqual(v[1].coord, Math::Vector(1.5f, 2.5f, 0.0f)));
    EXPECT_TRUE(Math::VectorsEqual(v[2].coord, Math::Vector(-1.5f, -2.5f, 0.0f)));
    EXPECT_EQ(v[1].texCoord.x, 0.1f);  // its own texture coordinates
    EXPECT_EQ(drawn[0].texture, f.engine.LoadTexture("effect00.png").id);
    EXPECT_FLOAT_EQ(drawn[0].world.m[12], 7.0f);
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 1);
}

TEST_F(ParticleDrawTest, ARayGrowsFromItsStartAndVanishesFromIt)
{
    // Ten segments of length 1 (half length 0.5 each), over one second.
    const struct
    {
        float age;
        size_t segments45;   // kind 45: grows until 0.4 s, vanishes from 0.6 s
        size_t segments43;   // the others: grow until 0.5 s, vanish from 0.75 s
    } cases[] = {
        { 0.22f, 6, 5 },  // kind 45: segments 0 to 5; kind 43: 0 to 4
        { 0.45f, 10, 10 },
        { 0.55f, 10, 10 },
        { 0.87f, 4, 6 },  // kind 45: 6 to 9; kind 43: 4 to 9
    };
    for (const auto& c : cases)
    {
        for (ParticleType type : { PARTI_45, PARTI_43 })
        {
            particles->FlushParticle();
            particles->CreateRay(Math::Vector(0, 5, 0), Math::Vector(9.5f, 5, 0), type, Math::Point(0.5f, 0.5f), 1.0f,
                                 PARTICLE_SHEET_WORLD);
            particles->FrameParticle(c.age);
            particles->FrameParticle(0.0f);
            EXPECT_EQ(Draw().size(), type == PARTI_45 ? c.segments45 : c.segments43) << type << " at " << c.age;
        }
    }

    // A beam of kind 44 shows whole and straight.
    particles->FlushParticle();
    particles->CreateRay(Math::Vector(0, 5, 0), Math::Vector(9.5f, 5, 0), PARTI_44, Math::Point(0.5f, 0.5f), 1.0f,
                         PARTICLE_SHEET_WORLD);
    particles->FrameParticle(0.1f);
    std::vector<Drawn> drawn = Draw();
    ASSERT_EQ(drawn.size(), 10u);
    for (const Drawn& segment : drawn)
        for (const Vertex& vertex : segment.vertices)
            EXPECT_NEAR(vertex.coord.y, 5.0f, 0.5f + 1e-4f);
}

TEST_F(ParticleDrawTest, AHairThinRayHasABoundedNumberOfSegments)
{
    particles->CreateRay(Math::Vector(0, 5, 0), Math::Vector(100, 5, 0), PARTI_44, Math::Point(1e-12f, 0.5f), 1.0f,
                         PARTICLE_SHEET_WORLD);
    particles->FrameParticle(0.1f);
    std::vector<Drawn> drawn = Draw();
    EXPECT_GT(drawn.size(), 1u);
    EXPECT_LE(drawn.size(), 200u);
    for (const Drawn& segment : drawn)
        for (const Vertex& vertex : segment.vertices)
            EXPECT_TRUE(std::isfinite(vertex.coord.x) && vertex.coord.x <= 100.0f + 1.0f);
}

TEST_F(ParticleDrawTest, ATrailIsARibbonOfItsPointsBehindItsParticle)
{
    // A point kept every 0.4 s of a life of 10 s, seen after 5 frames of 0.5 s: six points,
    // five ribbon quads, then the particle.
    int shot = particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(10, 0, 0), Math::Point(1, 1), PARTI_74, 10.0f,
                                      0.0f, 4.0f, 2.0f);
    for (int frame = 0; frame < 5; ++frame)
        particles->FrameParticle(0.5f);
    std::vector<Drawn> drawn = Draw();
    ASSERT_EQ(drawn.size(), 6u);
    // The ribbon narrows from the head (width 2 at intensity 1 - p) to a point.
    float head = (drawn[0].vertices[0].coord - drawn[0].vertices[1].coord).Length() / 2.0f;
    EXPECT_NEAR(head, 2.0f * (1.0f - 0.2f), 1e-3f);
    float tail = (drawn[4].vertices[2].coord - drawn[4].vertices[3].coord).Length();
    EXPECT_NEAR(tail, 0.0f, 1e-4f);
    // Its colour strip in "effect00.png": u 41-42/256 for kind 74.
    for (int i = 0; i < 5; ++i)
        for (const Vertex& vertex : drawn[i].vertices)
            EXPECT_TRUE(vertex.texCoord.x == 41.0f / 256.0f || vertex.texCoord.x == 42.0f / 256.0f);

    // A trail that has not moved has no length: only its particle is drawn.
    particles->DeleteParticle(shot);
    particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(), Math::Point(1, 1), PARTI_74, 10.0f, 0.0f, 5.0f, 2.0f);
    for (int frame = 0; frame < 5; ++frame)
        particles->FrameParticle(0.5f);
    drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    for (const Vertex& vertex : drawn[0].vertices)
        EXPECT_TRUE(std::isfinite(vertex.coord.x));
}

TEST_F(ParticleDrawTest, AZoomOfZeroHidesEveryKindButFog)
{
    f.engine.SetFog(true);
    EngineTriangle triangle;
    triangle.triangle[1].coord = Math::Vector(1, 0, 0);
    triangle.triangle[2].coord = Math::Vector(0, 1, 0);
    const int handles[] = {
        Create(PARTI_12),                                   // billboard
        Create(PARTI_49, Math::Point(1, 1), 10.0f),         // flat
        Create(PARTI_56, Math::Point(1, 1), 10.0f),         // sphere
        particles->CreateRay(Math::Vector(0, 5, 0), Math::Vector(5, 5, 0), PARTI_44, Math::Point(1, 1), 10.0f,
                             PARTICLE_SHEET_WORLD),
        particles->CreateFrag(Math::Vector(0, 5, 0), Math::Vector(), &triangle, PARTI_22, 10.0f, 0.0f, 0.0f,
                              PARTICLE_SHEET_WORLD),
        Create(PARTI_108, Math::Point(10, 10), 10.0f, Math::Vector(0, 50, 0)),  // fog
    };
    particles->FrameParticle(0.5f);
    EXPECT_GE(Draw().size(), 6u);
    for (int handle : handles)
        particles->SetZoom(handle, 0.0f);
    std::vector<Drawn> drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].vertices[0].coord.y, 50.0f, 1e-4f);  // the fog sheet
}
