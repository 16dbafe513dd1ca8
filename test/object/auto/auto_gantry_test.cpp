// The gantry's cut scene over fixed-step frames: where it starts and ends, its lift and arms, the
// movie lock it holds and hands back with the astronaut, and a skipped movie.
#include "object/auto/auto_world_fixture.h"

#include "graphics/engine/camera.h"
#include "object/auto/autoportico.h"

namespace
{

// Plays the gantry's cut scene in fixed frames and compares its place, lift and arms with known
// values, along with the movie lock, the camera and the selected object. SetUp makes the astronaut
// and an idle gantry; a test then calls Start, runs frames, and either lets the sequence end or
// cuts it with Abort. Both ways must lead to the same final state.
class AutoGantryTest : public AutoWorldTest
{
protected:
    void SetUp() override
    {
        AutoWorldTest::SetUp();
        m_astronaut = Robot(OBJECT_ME, Math::Vector(-60.0f, 0.0f, 0.0f));
        m_portico = Made<CAutoPortico>(OBJECT_PORTICO, Math::Vector(), 0.0f, &m_gantry);
        ASSERT_NE(m_portico, nullptr);
        // Kept before any Start, which moves the gantry 80 along z; the expected places are all
        // measured from here.
        m_start = m_gantry->GetPosition(0);
    }

    // The part's turn about y in degrees, so that the tests can compare plain angles.
    float Arm(int part) const { return m_gantry->GetAngleY(part) / Math::DEG_TO_RAD; }

    CObject* m_astronaut = nullptr;
    CObject* m_gantry = nullptr;
    CAutoPortico* m_portico = nullptr;
    Math::Vector m_start;
};

TEST_F(AutoGantryTest, AStartForNoSequencePlacesTheGantryEightyAlongAndLeavesItWaiting)
{
    m_portico->Start(0);
    Frames(m_gantry, 5.0f);
    EXPECT_EQ(m_portico->GetPhase(), 2);
    EXPECT_TRUE(Math::VectorsEqual(m_gantry->GetPosition(0), m_start + Math::Vector(0.0f, 0.0f, 80.0f)));
    EXPECT_NEAR(Arm(2), 25.0f, 1e-3f);
    EXPECT_NEAR(Arm(7), 77.5f, 1e-3f);
    EXPECT_FALSE(f.main->GetMovieLock());
}

TEST_F(AutoGantryTest, TheSequenceEndsSixtyThreePointSixFromTheStartWithTheAstronautInControl)
{
    m_portico->Start(2);
    Frame(m_gantry);
    EXPECT_TRUE(f.main->GetMovieLock());
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_SCRIPT);
    EXPECT_EQ(sound.Played(8).size(), 1u) << "the rolling sound";

    // Roll in 16 s, pause 1 s, then 2 s of a 4 s descent: the lift is at 70 on its way to 65.
    Frames(m_gantry, 16.0f + 1.0f + 2.0f);  // halfway down
    EXPECT_EQ(m_portico->GetPhase(), 5);
    EXPECT_NEAR(m_gantry->GetPosition(1).y, 70.0f, 0.2f);
    // The rest of the descent, a pause of 1 s and 6.2 s of the 12 s roll back.
    Frames(m_gantry, 2.0f + 1.0f + 6.2f);  // just past halfway back
    EXPECT_EQ(m_portico->GetPhase(), 7);
    EXPECT_NEAR(Arm(2), 70.0f, 0.1f) << "at their final angles from halfway";
    EXPECT_NEAR(Arm(4), -30.0f, 0.1f);
    EXPECT_NEAR(Arm(6), 62.5f, 0.1f);

    // 12 - 6.2 = 5.8 s of rolling remain; four frames of tolerance absorb the rounding of the
    // phases before.
    float rest = FramesUntil(m_gantry, [&] { return m_portico->GetPhase() == 1; }, 8.0f);
    EXPECT_NEAR(rest, 5.8f, 4.0f * STEP);
    EXPECT_NEAR(m_gantry->GetPosition(0).z - m_start.z, 63.6f, 1e-3f);
    EXPECT_NEAR(m_gantry->GetPosition(1).y, 65.0f, 1e-3f);
    EXPECT_FALSE(f.main->GetMovieLock());
    EXPECT_EQ(f.main->GetSelect(), m_astronaut);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
}

TEST_F(AutoGantryTest, ASkippedSequenceEndsInTheSamePlaceAndAnIdleGantryStaysWhereItIs)
{
    // Idle, it has no final place: skipping another movie leaves it standing.
    EXPECT_TRUE(m_portico->Abort());
    EXPECT_TRUE(Math::VectorsEqual(m_gantry->GetPosition(0), m_start));
    EXPECT_EQ(f.main->GetSelect(), nullptr);

    struct Case
    {
        const char* name;
        float seconds;  // played before the skip
    };
    // The descent begins at 17 s and the roll back at 22 s, so 18 s is 1 s into the one and 25 s
    // is 3 s into the other.
    const Case cases[] = { { "rolling", 5.0f }, { "lowering the lift", 18.0f }, { "rolling back", 25.0f } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The pass before left the gantry 63.6 along z, while the expected end is measured from
        // m_start.
        m_gantry->SetPosition(0, m_start);
        m_portico->Start(2);
        Frames(m_gantry, c.seconds);
        EXPECT_TRUE(f.main->GetMovieLock());
        EXPECT_TRUE(m_portico->Abort());
        EXPECT_EQ(m_portico->GetPhase(), 1);
        EXPECT_TRUE(Math::VectorsEqual(m_gantry->GetPosition(0), m_start + Math::Vector(0.0f, 0.0f, 63.6f), 1e-3f));
        EXPECT_NEAR(m_gantry->GetPosition(1).y, 65.0f, 1e-3f);
        EXPECT_NEAR(Arm(5), -70.0f, 1e-3f);
        EXPECT_FALSE(f.main->GetMovieLock());
        EXPECT_EQ(f.main->GetSelect(), m_astronaut);
    }
}

} // namespace
