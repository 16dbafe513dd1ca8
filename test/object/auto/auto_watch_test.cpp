// The radar station and the information exchange post over fixed-step frames: the aliens the
// radar counts and turns toward, and the post's list of values as robots store them.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autoinfo.h"
#include "object/auto/autoradar.h"

namespace
{

// Drives a radar station or an exchange post through frames of chosen length and checks what the
// building reports, shows and plays. Each test makes its building through Made, which hands back
// the automation and, through its last argument, the object to step. Tests that read the window
// select the building first, since the gauge and list helpers look in the selected object's
// window. Time passes for a building just in the Frame, Frames and FramesUntil calls, so objects
// placed between them are there for the next search.
class AutoWatchTest : public AutoWorldTest
{
};

TEST_F(AutoWatchTest, EightActiveAliensFillTheRadarGaugeAndEggsAreNotCounted)
{
    CObject* station = nullptr;
    CAutoRadar* radar = Made<CAutoRadar>(OBJECT_RADARSTATION, Math::Vector(), 0.0f, &station);
    // Five ants at x = 30 to 70 are the ones that should count; the eggs and the locked spider
    // below must leave the total at 5.
    for (int i = 0; i < 5; ++i)
        Insect(OBJECT_ALIENANT, Math::Vector(30.0f + 10.0f * i, 0.0f, 40.0f));
    for (int i = 0; i < 3; ++i)
        CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-30.0f, 0.0f, 10.0f * i), 0.0f,
                                                           OBJECT_ALIENEGG);
    CObject* asleep = Insect(OBJECT_ALIENSPIDER, Math::Vector(-50.0f, 0.0f, 0.0f));
    asleep->SetLock(true);  // not active
    ASSERT_TRUE(f.main->SelectObject(station));

    // The first search comes at 3 s; the extra step makes sure its frame has run.
    Frames(station, 3.0f + STEP);
    EXPECT_EQ(radar->GetCount(), 5);
    EXPECT_FLOAT_EQ(Gauge(EVENT_OBJECT_GRADAR), 5.0f / 8.0f);

    for (int i = 0; i < 4; ++i)
        Insect(OBJECT_ALIENWASP, Math::Vector(0.0f, 0.0f, -40.0f - 10.0f * i));
    // Nine aliens would give 9 / 8 = 1.125, so the level must be capped at 1 while the count
    // itself goes on to 9.
    FramesUntil(station, [&] { return radar->GetCount() == 9; }, 12.0f);
    EXPECT_FLOAT_EQ(Gauge(EVENT_OBJECT_GRADAR), 1.0f) << "eight fill it";
}

TEST_F(AutoWatchTest, ARadarThatFoundNoAlienLooksAgainAfterTwoPointFourSeconds)
{
    CObject* station = nullptr;
    CAutoRadar* radar = Made<CAutoRadar>(OBJECT_RADARSTATION, Math::Vector(), 0.0f, &station);
    ASSERT_TRUE(f.main->SelectObject(station));
    Frames(station, 3.0f + STEP);  // the first search, at 3 s, found none
    EXPECT_EQ(radar->GetPhase(), 2);
    // Zero also proves that the gauge is there, as Gauge answers -1 without one.
    EXPECT_EQ(Gauge(EVENT_OBJECT_GRADAR), 0.0f);

    Insect(OBJECT_ALIENANT, Math::Vector(30.0f, 0.0f, 40.0f));
    // The clock starts up to a step after the failed search, hence the two steps of tolerance. A
    // timeout returns -1 and fails too.
    EXPECT_NEAR(FramesUntil(station, [&] { return radar->GetCount() == 1; }, 4.0f), 2.4f, 2.0f * STEP);
}

TEST_F(AutoWatchTest, TheRadarTurnsAtTenRadiansASecondAndAGoalOnItsStartEndsTheTurnAtOnce)
{
    // The nearest alien lies at 45 degrees; the building turned by three half turns makes the
    // goal fall on the turret's own angle.
    CObject* station = nullptr;
    CAutoRadar* radar = Made<CAutoRadar>(OBJECT_RADARSTATION, Math::Vector(), 0.0f, &station);
    Insect(OBJECT_ALIENANT, Math::Vector(-10.0f, 0.0f, 10.0f));
    // The goal is the turret's angle plus 3 pi less the building's angle: pi/4 + 3 pi - 3 pi =
    // pi/4, so the turn has length zero.
    station->SetAngleY(0, 3.0f * Math::PI);
    Frames(station, 2.9f);
    station->SetAngleY(1, Math::PI / 4.0f);
    // From 2.9 s this long frame passes 3 s, so the search starts from the turret angle just set.
    Frame(station, 0.2f);
    EXPECT_EQ(radar->GetPhase(), 4) << "the turn ended in the frame it began";
    // A turn of no length has no duration to divide by; the angle must still be a number.
    EXPECT_TRUE(std::isfinite(station->GetAngleY(1)));
    EXPECT_EQ(sound.Played(29).size(), 1u);

    // A turn of a quarter turn, from a building not turned
    f.main->DeleteAllObjects();
    // Deleting the objects left both pointers stale, so radar and station are set anew here.
    radar = Made<CAutoRadar>(OBJECT_RADARSTATION, Math::Vector(), 0.0f, &station);
    Insect(OBJECT_ALIENANT, Math::Vector(-10.0f, 0.0f, 10.0f));
    Frames(station, 2.9f);
    station->SetAngleY(1, Math::PI / 4.0f);
    Frame(station, 0.2f);
    ASSERT_EQ(radar->GetPhase(), 3);
    // goal = pi/4 + 3 pi: a turn of 3 pi
    float turned = FramesUntil(station, [&] { return radar->GetPhase() == 4; }, 3.0f, 0.01f);
    // 3 pi at 10 radians a second takes about 0.94 s; the tolerance is two of the 0.01 s steps.
    EXPECT_NEAR(turned, 3.0f * Math::PI / 10.0f, 0.02f);
    // The angle is not wrapped into one turn: it ends near 10.21.
    EXPECT_NEAR(station->GetAngleY(1), Math::PI / 4.0f + 3.0f * Math::PI, 1e-4f);
}

TEST_F(AutoWatchTest, APostWithoutValuesShowsADisabledEmptyListAndAStoredValueShowsNextFrame)
{
    CObject* post = nullptr;
    Made<CAutoInfo>(OBJECT_EXCHANGEPOST, Math::Vector(), 0.0f, &post);
    ASSERT_TRUE(f.main->SelectObject(post));
    Ui::CList* list = Control<Ui::CList>(EVENT_OBJECT_GINFO);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTotal(), 0);
    EXPECT_FALSE(list->TestState(Ui::STATE_ENABLE));

    Info info;
    std::snprintf(info.name, sizeof(info.name), "%s", "depth");
    info.value = 12.5f;
    post->SetInfo(0, info);
    Frame(post);
    ASSERT_EQ(list->GetTotal(), 1);
    EXPECT_STREQ(list->GetItemName(0), "depth = 12.50");
    EXPECT_TRUE(list->TestState(Ui::STATE_ENABLE));

    // Infected, nonsense; healed, the values again at the first frame.
    post->SetVirusMode(true);
    Frame(post);
    // Four lines appear although one value is stored, so the nonsense does not follow the size of
    // the real list.
    ASSERT_EQ(list->GetTotal(), 4);
    for (int i = 0; i < 4; ++i)
    {
        std::string line = list->GetItemName(i);
        EXPECT_GE(line.size(), 2u);
        EXPECT_LE(line.size(), 11u);
        EXPECT_EQ(line.find('\\'), std::string::npos);
    }
    post->SetVirusMode(false);
    Frame(post);
    ASSERT_EQ(list->GetTotal(), 1);
    EXPECT_STREQ(list->GetItemName(0), "depth = 12.50");
}

TEST_F(AutoWatchTest, EachExchangePlaysItsTwoSecondAnimation)
{
    struct Case
    {
        const char* name;
        int kind;
        int phase;
        int sound;
        Gfx::ParticleType sphere;
    };
    const Case cases[] = {
        { "a value read", 0, 2, 16, Gfx::PARTI_60 },
        { "a value stored", 2, 3, 16, Gfx::PARTI_62 },
        { "refused: the post is full", 1, 4, 23, Gfx::PARTI_26 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* post = nullptr;
        CAutoInfo* info = Made<CAutoInfo>(OBJECT_EXCHANGEPOST, Math::Vector(), 0.0f, &post);
        // Cleared after the building is made, so the count below covers what Start plays.
        sound.calls.clear();
        info->Start(c.kind);
        EXPECT_EQ(info->GetPhase(), c.phase);
        ASSERT_EQ(sound.Played(c.sound).size(), 1u);
        Frames(post, 0.1f);
        EXPECT_FALSE(Live(c.sphere).empty());
        // The 0.1 s already run is added to the wait; a timeout would give -0.9 and fail.
        EXPECT_NEAR(0.1f + FramesUntil(post, [&] { return info->GetPhase() == 1; }, 3.0f), 2.0f, 2.0f * STEP);
        for (int arm : { 2, 4, 6 })
        {
            // The arms must come back to exactly zero, not merely close, when the animation ends.
            EXPECT_EQ(post->GetAngleX(arm), 0.0f);
            EXPECT_EQ(post->GetAngleZ(arm), 0.0f);
        }
        f.main->DeleteAllObjects();
        // Particles left over would satisfy the next case's check for a live sphere.
        particles->FlushParticle();
    }
}

} // namespace
