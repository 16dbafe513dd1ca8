// The builders of plants, mushrooms, quartz crystals and mega stalks: what sways and what is
// solid, how low the bushes sit, the stalks' doubled size and the crystals' two glints.
#include "build_fixture.h"

#include "graphics/engine/particle.h"

#include <cmath>
#include <cstdlib>

namespace
{

using NatureBuildTest = BuildTest;

TEST_F(NatureBuildTest, SomePlantsOnlySwaySomeAreOnlySolidAndTheLowBushesSitInTheGround)
{
    const struct
    {
        ObjectType type;
        int crashSpheres;
        bool global;
        bool jostle;
        float aboveGround;
    } cases[] = {
        {OBJECT_GREENERY0, 1, true, true, -2},  {OBJECT_GREENERY4, 1, true, true, -2},
        {OBJECT_GREENERY5, 0, false, true, 0},  {OBJECT_GREENERY7, 0, false, true, 0},
        {OBJECT_GREENERY8, 2, false, false, 0}, {OBJECT_GREENERY9, 2, false, false, 0},
        {OBJECT_GREENERY12, 1, true, true, 0},  {OBJECT_GREENERY17, 1, true, true, 0},
        {OBJECT_GREENERY19, 0, false, true, 0}, {OBJECT_TREE3, 4, false, false, 0},
        {OBJECT_MUSHROOM1, 1, true, true, 0},   {OBJECT_QUARTZ2, 1, true, false, 0},
        {OBJECT_MEGASTALK1, 7, false, false, 0},
    };
    int place = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CObject* plant = Build(c.type, FlatPlace(place++));
        EXPECT_FLOAT_EQ(plant->GetPosition(0).y, GROUND + c.aboveGround);
        EXPECT_EQ(plant->GetCrashSphereTotal(), c.crashSpheres);
        Math::Vector centre;
        float radius = 0.0f;
        plant->GetGlobalSphere(centre, radius);
        EXPECT_EQ(radius > 0.0f, c.global);
        plant->GetJotlerSphere(centre, radius);
        EXPECT_EQ(radius > 0.0f, c.jostle);
    }
}

TEST_F(NatureBuildTest, TheWidestTreeReachesFarAndCastsAWideShadow)
{
    CObject* tree = Build(OBJECT_TREE5, FlatPlace(0));
    EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(tree->GetObjectRank(0)), 50.0f);
    const std::vector<StoredSphere> spheres = StoredCrashSpheres(tree);
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_NEAR(std::hypot(spheres[1].centre.x, spheres[1].centre.z), 91.9f, 0.1f);
    EXPECT_FLOAT_EQ(spheres[1].radius, 20.0f);
}

TEST_F(NatureBuildTest, StalksAreDoubledAndOnlyTheLargestCarriesAPartOnTop)
{
    CObject* small = Build(OBJECT_MEGASTALK0, FlatPlace(0));
    EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(small->GetObjectRank(0)), 32.0f);
    EXPECT_FLOAT_EQ(StoredCrashSpheres(small).front().radius, 4.0f);

    CObject* fourth = Build(OBJECT_MEGASTALK4, FlatPlace(1));
    CObject* fifth = Build(OBJECT_MEGASTALK5, FlatPlace(2));
    EXPECT_EQ(fourth->GetTotalPart(), 1);
    EXPECT_EQ(fifth->GetTotalPart(), 2);
    EXPECT_TRUE(DrawsModel(fourth, 0, "root4.mod"));
    EXPECT_TRUE(DrawsModel(fifth, 0, "root4.mod"));
    EXPECT_TRUE(DrawsModel(fifth, 1, "root5.mod"));
    EXPECT_TRUE(Near(fifth->GetPosition(1), Math::Vector(-5, 28, -4)));
    EXPECT_EQ(fourth->GetCrashSphereTotal(), fifth->GetCrashSphereTotal());
}

class QuartzGlintTest : public BuildTest
{
protected:
    //! The handles the pool gives the next two particles of the glints' kind: it takes the first
    //! free slots of the kind's range and stamps each with the next number (a handle holds the
    //! slot in its low 16 bits and the stamp above)
    std::vector<int> NextTwoGlints()
    {
        Gfx::CParticle* particles = f.engine.GetParticle();
        const int probe = particles->CreateParticle(Math::Vector(), Math::Vector(), Math::Point(1, 1), Gfx::PARTI_55);
        particles->DeleteParticle(probe);
        const int slot = probe & 0xFFFF, stamp = probe >> 16;
        return {slot | ((stamp + 1) << 16), (slot + 1) | ((stamp + 2) << 16)};
    }
};

TEST_F(QuartzGlintTest, ACrystalGlintsTwiceAboveItselfAndFirstMovesOnWithinASecondAndAHalf)
{
    const struct
    {
        ObjectType type;
        float above;
    } cases[] = {{OBJECT_QUARTZ0, 4}, {OBJECT_QUARTZ1, 6}, {OBJECT_QUARTZ2, 10}, {OBJECT_QUARTZ3, 16}};
    std::srand(7);
    int place = 0;
    int alike = 0;  // crystals whose two glints lasted as long
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Gfx::CParticle* particles = f.engine.GetParticle();
        const std::vector<int> glints = NextTwoGlints();
        CObject* crystal = Build(c.type, FlatPlace(place++), 0, 2);
        EXPECT_EQ(f.engine.GetObjectType(crystal->GetObjectRank(0)), Gfx::ENGINE_OBJECT_QUARTZ);
        for (int glint : glints)
        {
            Math::Vector pos;
            ASSERT_TRUE(particles->GetPosition(glint, pos));
            EXPECT_TRUE(Near(pos, crystal->GetPosition(0) + Math::Vector(0, c.above, 0)));
        }

        // The first show lasts 0.7 to 1.4 seconds, drawn anew for each; then the glint shows
        // again somewhere about the same point.
        const float step = 0.01f;
        float ends[2] = {0, 0};
        for (float t = step; t < 3.0f && (ends[0] == 0 || ends[1] == 0); t += step)
        {
            particles->FrameParticle(step);
            for (int i = 0; i < 2; ++i)
            {
                Math::Vector pos;
                ASSERT_TRUE(particles->GetPosition(glints[i], pos)) << "it glitters on";
                if (ends[i] == 0 && !Near(pos, crystal->GetPosition(0) + Math::Vector(0, c.above, 0), 1e-3f))
                    ends[i] = t;
            }
        }
        for (float end : ends)
        {
            EXPECT_GE(end, 0.7f);
            EXPECT_LE(end, 1.42f);
        }
        alike += std::fabs(ends[0] - ends[1]) < step / 2;
    }
    EXPECT_LT(alike, 4) << "each glint draws its own duration";
}

} // namespace
