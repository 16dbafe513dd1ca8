// The particle pool: which kinds each creator takes and where, handles and stale handles, the
// stamps of a slot reused past the sign bit, flushes, pen traces and the fog tint.
#include "graphics/engine/particle.h"

#include "graphics/engine/terrain.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

// GoogleTest builds a new fixture for every test, so each one starts with its own engine f and can
// assert exact slot numbers. A handle packs two things: the slot in the low 16 bits and a stamp in
// the high 16, which tells successive users of one slot apart.
class ParticlePoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        particles = f.Particles();
        // Some tests count drawn primitives, so the eye stands a short way back and looks at the
        // origin, where Create puts a particle unless told otherwise.
        f.engine.SetViewParams(Math::Vector(0, 5, -20), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    }

    // Passes 0 for the two numbers after the duration, and the default speed is zero, so a
    // particle stays where it was put unless a test asks for motion.
    int Create(ParticleType type, int sheet = PARTICLE_SHEET_WORLD, Math::Vector pos = Math::Vector(),
               Math::Vector speed = Math::Vector(), float duration = 1.0f)
    {
        return particles->CreateParticle(pos, speed, Math::Point(1.0f, 1.0f), type, duration, 0.0f, 0.0f, sheet);
    }

    // Dividing the result by PARTICLE_RANGE_SIZE gives the range: slot 1000 with ranges of 500 is
    // range 2. A refused creation (-1) comes out as 65535, which belongs to no range, so comparing
    // the slot also catches a refusal.
    static int Slot(int handle) { return static_cast<int>(static_cast<uint32_t>(handle) & 0xFFFF); }

    std::vector<Drawn> Draw(int sheet) { return f.Draw(sheet); }

    EffectEngine f;
    CParticle* particles = nullptr;
};

} // namespace

TEST_F(ParticlePoolTest, EveryKindLivesInTheRangeOfItsTexture)
{
    // The index is the range number. Entry 0 is empty because CreateParticle puts no kind there;
    // that range is reached through CreateFrag and CreatePart further down. A kind that moves to
    // another texture has to move in this table too.
    const std::set<int> ranges[5] = {
        {},
        { 1, 2, 3, 5, 6, 7, 9, 10, 11, 19, 20, 21, 23, 24, 25, 32, 47, 48, 50, 51, 53, 54, 57, 58, 60, 61, 62,
          68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 90, 91, 92, 93, 97, 98, 100, 101, 106,
          117, 118, 119, 120, 121, 122, 123, 124 },
        { 4, 12, 13, 52, 55, 66, 88, 89, 94, 95, 96, 111, 112, 113, 114 },
        { 18, 49, 56, 59, 107, 108, 109, 110 },
        { 26, 27, 28, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42 },
    };
    // Starts below the first kind and runs well past the highest one in the table (124), so
    // numbers that are no kind, and the gaps between kinds, are tried as well.
    for (int type = -1; type <= 160; ++type)
    {
        // Stays -1 for a kind missing from the table, such as 22, 67 or 43 to 46, which have
        // creators of their own and must be refused here.
        int expected = -1;
        for (int range = 1; range < 5; ++range)
        {
            if (ranges[range].count(type) != 0)
                expected = range;
        }
        int handle = Create(static_cast<ParticleType>(type));
        if (expected == -1)
        {
            EXPECT_EQ(handle, -1) << "kind " << type;
            continue;
        }
        ASSERT_NE(handle, -1) << "kind " << type;
        EXPECT_EQ(Slot(handle) / PARTICLE_RANGE_SIZE, expected) << "kind " << type;
        // Freeing at once keeps this loop from using up slots, so a refusal can only come from the
        // kind and not from a full range.
        particles->DeleteParticle(handle);
    }

    // The other creators: rays only of kinds 43 to 46 in range 3, fragments and thrown parts in range 0.
    for (int type : { 42, 43, 44, 45, 46, 47 })
    {
        // 42 and 47 are the neighbours on either side of the ray kinds. CreateParticle accepts
        // both, so their refusal here shows that CreateRay checks kinds by itself.
        int ray = particles->CreateRay(Math::Vector(), Math::Vector(10, 0, 0), static_cast<ParticleType>(type),
                                       Math::Point(1, 1), 1.0f, PARTICLE_SHEET_WORLD);
        if (type < 43 || type > 46)
            EXPECT_EQ(ray, -1) << "ray " << type;
        else
            EXPECT_EQ(Slot(ray) / PARTICLE_RANGE_SIZE, 3) << "ray " << type;
    }
    EngineTriangle triangle;
    EXPECT_EQ(Slot(particles->CreateFrag(Math::Vector(), Math::Vector(), &triangle, PARTI_22, 1.0f, 0.0f, 0.0f,
                                         PARTICLE_SHEET_WORLD)),
              0);
    // Expects slot 1 and not range 1: the fragment above is still alive in slot 0, so the thrown
    // part takes the next slot of the same range.
    EXPECT_EQ(Slot(particles->CreatePart(Math::Vector(), Math::Vector(), PARTI_67, 1.0f, 0.0f, 5.0f, 0.0f,
                                         PARTICLE_SHEET_WORLD)),
              1);
}

TEST_F(ParticlePoolTest, AFullRangeRefusesWhileTheOthersStillAccept)
{
    // Kind 7 shares range 1 with kinds 3 and 71, so filling the range with it must block those
    // two, also through CreateTrack. Kinds 4 and 26 live in ranges 2 and 4 and are not affected.
    for (int i = 0; i < PARTICLE_RANGE_SIZE; ++i)
        ASSERT_NE(Create(PARTI_7), -1) << i;
    EXPECT_EQ(Create(PARTI_3), -1);
    EXPECT_EQ(particles->CreateTrack(Math::Vector(), Math::Vector(), Math::Point(1, 1), PARTI_71, 1.0f, 0.0f, 1.0f,
                                     1.0f),
              -1);
    EXPECT_NE(Create(PARTI_4), -1);
    EXPECT_NE(Create(PARTI_26, PARTICLE_SHEET_INTERFACE), -1);
}

TEST_F(ParticlePoolTest, AStaleHandleChangesNothingAndSaysWhy)
{
    int stale = Create(PARTI_12, PARTICLE_SHEET_WORLD, Math::Vector(1, 2, 3));
    particles->DeleteParticle(stale);
    int fresh = Create(PARTI_12, PARTICLE_SHEET_WORLD, Math::Vector(4, 5, 6));
    ASSERT_EQ(Slot(fresh), Slot(stale));  // the same slot, another stamp
    // The text is dropped on purpose: what was logged so far must not count for the checks below.
    // The last check of this test relies on the same effect, since it expects no "CheckChannel"
    // after earlier reads have found it.
    f.LogText();

    // Each call names the slot that the fresh particle now holds. If one of them skipped the stamp
    // check, the fresh particle would move, shrink to nothing or vanish, which the checks on its
    // position and its drawing would show.
    particles->SetPosition(stale, Math::Vector(9, 9, 9));
    particles->SetZoom(stale, 0.0f);
    particles->SetParam(stale, Math::Vector(9, 9, 9), Math::Point(5, 5), 0.0f, 1.0f, 0.0f);
    particles->DeleteParticle(stale);
    Math::Vector pos(7, 7, 7);
    EXPECT_FALSE(particles->GetPosition(stale, pos));
    EXPECT_EQ(pos.x, 7.0f);  // left alone
    EXPECT_NE(f.LogText().find("CheckChannel uniqueStamp !"), std::string::npos);

    ASSERT_TRUE(particles->GetPosition(fresh, pos));
    EXPECT_EQ(pos.x, 4.0f);
    particles->FrameParticle(0.0f);
    EXPECT_EQ(Draw(PARTICLE_SHEET_WORLD).size(), 1u);  // not deleted, not zoomed away

    // A freed slot says so; no handle at all says nothing.
    particles->DeleteParticle(fresh);
    particles->SetIntensity(fresh, 0.5f);
    EXPECT_NE(f.LogText().find("CheckChannel used=false !"), std::string::npos);
    // -1 is what a refused creation returns, so callers may pass it on unchecked. Unlike a stale
    // handle, it must not fill the log.
    particles->DeleteParticle(-1);
    particles->SetPosition(-1, Math::Vector());
    EXPECT_FALSE(particles->GetPosition(-1, pos));
    EXPECT_EQ(f.LogText().find("CheckChannel"), std::string::npos);
}

// From stamp 0x8000 on, the handle is a negative int. A test for "handle < 0" in place of "== -1"
// would then reject live particles, and a signed shift would spoil the comparison of stamps.
TEST_F(ParticlePoolTest, HandlesStayValidWhenTheStampPassesTheSignBitAndWraps)
{
    // One slot created and freed over and over: its stamps run through 0x8000 (the sign bit of
    // the handle) and past 0xFFFF back to 0.
    for (int round = 0; round < 0x10000 + 3; ++round)
    {
        int handle = Create(PARTI_12, PARTICLE_SHEET_WORLD, Math::Vector(static_cast<float>(round % 100), 0, 0));
        ASSERT_NE(handle, -1);
        // Kind 12 belongs to range 2, which starts at 2 * 500 = 1000. The particle is deleted at
        // the end of each round, so the next round finds this first slot free again and only the
        // stamp changes.
        ASSERT_EQ(Slot(handle), 1000);
        if (round == 0x8000 || round == 0xFFFF || round == 0x10002)
        {
            Math::Vector pos;
            ASSERT_TRUE(particles->GetPosition(handle, pos)) << round;
            // The position differs from round to round, for example 68 in round 0x8000 (32768), so
            // a value left over from the round before would be noticed.
            EXPECT_EQ(pos.x, static_cast<float>(round % 100));
            int other = handle ^ (1 << 16);  // the same slot with another stamp
            EXPECT_FALSE(particles->GetPosition(other, pos)) << round;
        }
        particles->DeleteParticle(handle);
    }
    EXPECT_EQ(f.LiveInRange(PARTI_13), 0);
}

TEST_F(ParticlePoolTest, DeletingByKindTakesEveryOneOfItOnEverySheet)
{
    Create(PARTI_12, PARTICLE_SHEET_WORLD);
    Create(PARTI_12, PARTICLE_SHEET_INTERFACE);
    Create(PARTI_13, PARTICLE_SHEET_FRONT);
    // The argument is a ParticleType, so this picks the overload that deletes by kind; an int
    // would be taken as a handle. Kind 13 shares the range of kind 12 and must survive.
    particles->DeleteParticle(PARTI_12);
    EXPECT_EQ(f.LiveInRange(PARTI_4), 1);
    particles->FrameParticle(0.0f);
    EXPECT_EQ(Draw(PARTICLE_SHEET_FRONT).size(), 1u);
}

TEST_F(ParticlePoolTest, FlushingASheetKeepsTheTrailsOfTheOtherSheets)
{
    // A trailed shot of the world and particles of the help browser's sheets.
    int shot = particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(10, 0, 0), Math::Point(1, 1), PARTI_71,
                                      10.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(shot, -1);
    Create(PARTI_26, PARTICLE_SHEET_INTERFACE, Math::Vector(0.5f, 0.5f, 0));
    Create(PARTI_12, PARTICLE_SHEET_FRONT, Math::Vector(0.5f, 0.5f, 0));
    particles->CreateWheelTrace(Math::Vector(0, 0, 0), Math::Vector(1, 0, 0), Math::Vector(0, 0, 1),
                                Math::Vector(1, 0, 1), PARTI_140);
    // The trail only gets ribbon segments while frames run, so the shot has to fly a little before
    // there is a trail that a flush could wrongly take.
    for (int frame = 0; frame < 3; ++frame)
        particles->FrameParticle(0.1f);

    particles->FlushParticle(PARTICLE_SHEET_INTERFACE);
    particles->FlushParticle(PARTICLE_SHEET_FRONT);
    particles->FrameParticle(0.1f);

    Math::Vector pos;
    EXPECT_TRUE(particles->GetPosition(shot, pos));
    // The pen trace, the trail's ribbon segments and the shot itself are still drawn.
    size_t world = Draw(PARTICLE_SHEET_WORLD).size();
    // The least possible is one pen trace, one ribbon segment and the head of the shot. The exact
    // number of segments depends on the trail and is left open.
    EXPECT_GE(world, 3u);
    EXPECT_TRUE(Draw(PARTICLE_SHEET_INTERFACE).empty());
    EXPECT_TRUE(Draw(PARTICLE_SHEET_FRONT).empty());
    // Their ranges hold nothing more.
    EXPECT_EQ(f.LiveInRange(PARTI_33), 0);

    // Flushing the world takes the shot, its trail and the pen traces.
    particles->FlushParticle(PARTICLE_SHEET_WORLD);
    EXPECT_FALSE(particles->GetPosition(shot, pos));
    EXPECT_TRUE(Draw(PARTICLE_SHEET_WORLD).empty());
    // Every trail is free again: 100 tracks get one each.
    for (int i = 0; i < PARTICLE_TRACK_COUNT; ++i)
        particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0), Math::Point(1, 1), PARTI_71, 10.0f, 0.0f,
                               2.0f, 1.0f);
    // Two frames give each track one ribbon segment and its head, so 100 tracks draw 200
    // primitives. A trail still held by the flushed shot would leave one track without a ribbon
    // and the count at 199.
    particles->FrameParticle(0.1f);
    particles->FrameParticle(0.1f);
    EXPECT_EQ(Draw(PARTICLE_SHEET_WORLD).size(), 2u * PARTICLE_TRACK_COUNT);  // a ribbon and a head each
}

TEST_F(ParticlePoolTest, AFlushLeavesEverySlotAsNew)
{
    // Slots taken with a hole filled again, a trailed shot and a thrown part, moved a while;
    // then the same after a first flush, fewer of them, so the second flush meets slots the
    // first one cleared.
    for (int round = 0; round < 2; ++round)
    {
        std::vector<int> handles;
        // Takes 12 particles in the first round and 7 in the second, alternating between ranges 1
        // and 2. Deleting handles[3], of kind 4, then leaves slot 1001 free between the live slots
        // 1000 and 1002, so the flush meets a gap as well.
        for (int i = 0; i < 12 - 5 * round; ++i)
            handles.push_back(Create(i % 2 == 0 ? PARTI_1 : PARTI_4, PARTICLE_SHEET_WORLD, Math::Vector(1, 2, 3),
                                     Math::Vector(1, 0, 0)));
        particles->DeleteParticle(handles[3]);
        Create(PARTI_26, PARTICLE_SHEET_INTERFACE);
        ASSERT_NE(particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(10, 0, 0), Math::Point(1, 1), PARTI_71,
                                         10.0f, 0.0f, 2.0f, 1.0f), -1);
        ASSERT_NE(particles->CreatePart(Math::Vector(0, 5, 0), Math::Vector(0, 1, 0), PARTI_22, 2.0f, 10.0f, 1.0f,
                                        0.0f, PARTICLE_SHEET_WORLD), -1);
        particles->FrameParticle(0.1f);
        particles->FlushParticle();

        // Goes over the whole pool, not just the slots used above, so a flush that stops early or
        // skips a range is caught. The trace adds the slot number to a failure, and ASSERT ends
        // the test at the first bad slot.
        for (int rank = 0; rank < PARTICLE_SLOT_COUNT; ++rank)
        {
            const Particle& slot = particles->GetSlot(rank);
            SCOPED_TRACE(rank);
            ASSERT_FALSE(slot.used);
            // The stamps start over as well, so a handle is only unique until the next full flush.
            ASSERT_EQ(slot.uniqueStamp, 0);
            ASSERT_EQ(slot.type, PARTI_1);
            ASSERT_EQ(slot.trackIndex, -1);
            ASSERT_EQ(slot.age, 0.0f);
            ASSERT_EQ(slot.weight, 0.0f);
            ASSERT_EQ(slot.pos.x, 0.0f);
        }
        // One trailed shot draws its ribbon and its head as on a new pool.
        particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0), Math::Point(1, 1), PARTI_71, 10.0f, 0.0f,
                               2.0f, 1.0f);
        particles->FrameParticle(0.1f);
        particles->FrameParticle(0.1f);
        EXPECT_EQ(Draw(PARTICLE_SHEET_WORLD).size(), 2u);
        particles->FlushParticle();
    }
}

TEST_F(ParticlePoolTest, ATrackWithoutAFreeTrailFliesAlone)
{
    for (int i = 0; i < PARTICLE_TRACK_COUNT; ++i)
        particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0), Math::Point(1, 1), PARTI_71, 10.0f, 0.0f,
                               2.0f, 1.0f);
    // Every trail is taken but range 1 still has free slots, so the creation succeeds. This shot
    // draws only its head, hence the + 1 on top of two primitives for each of the others.
    int alone = particles->CreateTrack(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0), Math::Point(1, 1), PARTI_71,
                                       10.0f, 0.0f, 2.0f, 1.0f);
    Math::Vector pos;
    EXPECT_TRUE(particles->GetPosition(alone, pos));
    particles->FrameParticle(0.1f);
    particles->FrameParticle(0.1f);
    EXPECT_EQ(Draw(PARTICLE_SHEET_WORLD).size(), 2u * PARTICLE_TRACK_COUNT + 1u);
}

TEST_F(ParticlePoolTest, PenTracesLieOnTheGroundAndTheNewestThousandAreKept)
{
    f.GenerateTerrain();
    f.engine.SetViewParams(Math::Vector(0, 50, -50), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    // The <= makes one trace more than the pool holds. The last one gets another colour so that it
    // can be recognised in the slot it overwrites. The corners are given at height 7 to show that
    // the ground decides the height, not the caller.
    for (int i = 0; i <= PARTICLE_WHEEL_TRACE_COUNT; ++i)
    {
        float x = static_cast<float>(i % 100);
        particles->CreateWheelTrace(Math::Vector(x, 7, 0), Math::Vector(x + 1, 7, 0), Math::Vector(x, 7, 1),
                                    Math::Vector(x + 1, 7, 1), i == PARTICLE_WHEEL_TRACE_COUNT ? PARTI_157 : PARTI_141);
    }
    std::vector<Drawn> drawn = Draw(PARTICLE_SHEET_WORLD);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(PARTICLE_WHEEL_TRACE_COUNT));
    // The 1001st took the first slot: drawn first, with the swatch of its colour.
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].coord.y, 0.2f);  // on the flat ground of height 0, raised
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].texCoord.x, 353.0f / 512.0f);
    EXPECT_FLOAT_EQ(drawn[0].vertices[3].texCoord.y, 479.0f / 512.0f);
    EXPECT_FLOAT_EQ(drawn[1].vertices[3].texCoord.y, 463.0f / 512.0f);  // the others are of colour 1
    EXPECT_EQ(drawn[0].texture, f.engine.LoadTexture("text.png").id);
    // The other sheets draw none of them.
    EXPECT_TRUE(Draw(PARTICLE_SHEET_INTERFACE).empty());

    // Traces farther than 300 from the eye are left out.
    particles->FlushParticle();
    // The distance is measured flat. The eye is 50 up at z = -50, so the second trace, 299 away on
    // the ground, is about 303 away in space and would be dropped if height counted.
    particles->CreateWheelTrace(Math::Vector(301, 0, -50), Math::Vector(302, 0, -50), Math::Vector(301, 0, -49),
                                Math::Vector(302, 0, -49), PARTI_140);
    particles->CreateWheelTrace(Math::Vector(299, 0, -50), Math::Vector(300, 0, -50), Math::Vector(299, 0, -49),
                                Math::Vector(300, 0, -49), PARTI_140);
    EXPECT_EQ(Draw(PARTICLE_SHEET_WORLD).size(), 1u);
}

TEST_F(ParticlePoolTest, FogTintsThePointsItCovers)
{
    const Math::Vector eye(0, 20, 0);
    // The expected values fit a share of 0.3 at the eye that falls evenly to 0 at 100 above it:
    // 0.3 * (1 - 50 / 100) = 0.15. Below the eye there is none. Sideways, a patch 10 wide ends at
    // 1.5 * 10 = 15, and that limit itself already counts as outside.
    const struct
    {
        const char* name;
        ParticleType type;
        Math::Vector pos;
        Color expected;
    } cases[] = {
        { "at the eye: 0.3 of its colour", PARTI_107, eye, Color(0.0f, 0.15f, 0.3f, 0.0f) },
        { "50 above the eye: 0.15", PARTI_111, eye + Math::Vector(0, 50, 0), Color(0.15f, 0.15f, 0.15f, 0.0f) },
        { "10 below the eye: nothing", PARTI_111, eye - Math::Vector(0, 10, 0), Color(0, 0, 0, 0) },
        { "100 above the eye: nothing", PARTI_111, eye + Math::Vector(0, 100, 0), Color(0, 0, 0, 0) },
        { "beyond 1.5 times its width: nothing", PARTI_111, eye + Math::Vector(15, 0, 0), Color(0, 0, 0, 0) },
        { "a kind that is no fog: nothing", PARTI_12, eye, Color(0, 0, 0, 0) },
    };
    for (const auto& c : cases)
    {
        // Tints of several patches add up, so a patch left from the case before would falsify this
        // one. No frame has to run between creating a patch and reading the tint.
        particles->FlushParticle();
        particles->CreateParticle(c.pos, Math::Vector(), Math::Point(10, 10), c.type, 1.0f, 0.0f, 0.0f,
                                  PARTICLE_SHEET_WORLD);
        Color tint = particles->GetFogColor(eye);
        EXPECT_NEAR(tint.r, c.expected.r, 1e-5f) << c.name;
        EXPECT_NEAR(tint.g, c.expected.g, 1e-5f) << c.name;
        EXPECT_NEAR(tint.b, c.expected.b, 1e-5f) << c.name;
        EXPECT_EQ(tint.a, 0.0f) << c.name;
    }

    // Many overlapping orange patches stop at 0.6.
    particles->FlushParticle();
    for (int i = 0; i < 20; ++i)
        particles->CreateParticle(eye, Math::Vector(), Math::Point(10, 10), PARTI_109, 1.0f, 0.0f, 0.0f,
                                  PARTICLE_SHEET_WORLD);
    // At 0.3 for a full channel, 20 patches would add up to 6. The limit holds for each channel by
    // itself: red and green both stop at 0.6 while blue stays 0.
    Color tint = particles->GetFogColor(eye);
    EXPECT_FLOAT_EQ(tint.r, 0.6f);
    EXPECT_FLOAT_EQ(tint.g, 0.6f);
    EXPECT_FLOAT_EQ(tint.b, 0.0f);
}

TEST(ParticleObjectKinds, SoftAlienAndDecay)
{
    // The last three kinds are neither soft nor alien, which shows that the two are not opposites.
    // Decay follows softness alone: a soft kind takes a fifth of a loss, so an impact of 0.24
    // costs it 0.048.
    const struct
    {
        ObjectType type;
        bool soft;
        bool alien;
    } cases[] = {
        { OBJECT_DERRICK, true, false },       { OBJECT_POWERCELL, true, false },
        { OBJECT_WHEELEDSHOOTER, true, false }, { OBJECT_SCRIBBLER, true, false },
        { OBJECT_ME, true, false },            { OBJECT_TARGETBOT, false, true },
        { OBJECT_ALIENANT, false, true },      { OBJECT_ORGAMATTER, false, true },
        { OBJECT_TEEN31, false, true },        { OBJECT_TITANIUMORE, false, false },
        { OBJECT_TREE0, false, false },        { OBJECT_SPACESHIP, false, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsSoft(c.type), c.soft) << c.type;
        EXPECT_EQ(IsAlien(c.type), c.alien) << c.type;
        EXPECT_FLOAT_EQ(GetDecay(c.type), c.soft ? 0.2f : 1.0f) << c.type;
    }
    // The number is a texture range and the file names count one lower, so range 2 uses
    // effect01.png.
    EXPECT_EQ(NameParticle(2), "effect01.png");
    EXPECT_EQ(NameParticle(0), "");
    // The value is still full at half of the progress and is down to 0 at its end.
    EXPECT_FLOAT_EQ(ProgressCylinder(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(ProgressCylinder(1.0f), 0.0f);
}
