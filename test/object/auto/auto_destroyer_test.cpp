// The destroyer over fixed-step frames: what stands on its plate and is crushed, its refusals,
// its five-second cycle with the plate's travel, its button and a save in the middle of a cycle.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autodestroyer.h"
#include "ui/button.h"

namespace
{

// Puts a destroyer alone in the world, lays objects on its plate and starts it through
// StartAction() or its button, then follows the cycle by its phases, the plate's height, the
// explosions and the sounds. Frames of the building advance the cycle, while RunEffects() plays
// out the explosion that finally deletes the crushed object. A test that needs both must call
// both, and must keep an object's id before the cycle if it wants to ask about it later.
class AutoDestroyerTest : public AutoWorldTest
{
protected:
    void SetUp() override
    {
        AutoWorldTest::SetUp();
        Fresh();
    }

    //! A world with only the destroyer in it
    void Fresh()
    {
        // This invalidates every object pointer a test still holds; m_building and m_press are
        // filled again right below.
        f.main->DeleteAllObjects();
        m_press = Made<CAutoDestroyer>(OBJECT_DESTROYER, Math::Vector(), 0.0f, &m_building);
        ASSERT_NE(m_press, nullptr);
    }

    //! An object of the type laid \a dx from the plate's centre
    CObject* OnPlate(ObjectType type, float dx = 0.0f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, type, 1.0f);
        EXPECT_NE(object, nullptr) << type;
        // EXPECT_NE does not end the function, so a failed creation has to be kept from being
        // dereferenced here.
        if (object != nullptr)
            object->SetPosition(0, m_building->GetPosition(0) + Math::Vector(dx, 0.0f, 0.0f));
        return object;
    }

    //! The object of the id is still in the world: a crushed one is deleted, so only its id
    //! may be asked about afterwards
    static bool Registered(int id) { return CObjectManager::GetInstancePointer()->SearchInstance(id) != nullptr; }

    // The destroyer of the current world and, in m_press, its automation; Fresh() replaces both
    // together.
    CObject* m_building = nullptr;
    CAutoDestroyer* m_press = nullptr;
};

TEST_F(AutoDestroyerTest, ThePressTakesWhatLiesWithinFiveOfItsCentreAndSparesOrganicMatter)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        // Laid off along x from the plate's centre. The limit belongs to the plate: 5.0 is taken,
        // 5.1 is not.
        float distance;
        bool crushed;
    };
    const Case cases[] = {
        { "titanium at 5", OBJECT_TITANIUM, 5.0f, true },
        { "titanium at 5.1", OBJECT_TITANIUM, 5.1f, false },
        { "a robot", OBJECT_WHEELEDSHOOTER, 0.0f, true },
        { "scrap", OBJECT_SCRAP3, 1.0f, true },
        { "a nuclear cell", OBJECT_NUCLEARCELL, 1.0f, true },
        { "the astronaut", OBJECT_ME, 2.0f, true },
        { "organic matter", OBJECT_ORGAMATTER, 0.0f, false },
        { "the black box", OBJECT_BLACKBOX, 0.0f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous row may have left a victim on the plate and a cycle running, and a running
        // cycle answers ERR_GENERIC whatever lies there.
        Fresh();
        CObject* victim = OnPlate(c.type, c.distance);
        EXPECT_EQ(m_press->SearchPlastic() == victim, c.crushed);
        EXPECT_EQ(m_press->StartAction(0), c.crushed ? ERR_OK : ERR_DESTROY_NOTHING);
    }
}

TEST_F(AutoDestroyerTest, OneCycleCrushesTheFirstObjectAQuarterDownAndLastsFiveSeconds)
{
    // Both lie 1 from the centre, on opposite sides, so distance does not decide between them; the
    // one created first is taken.
    CObject* first = OnPlate(OBJECT_TITANIUM, 1.0f);
    CObject* second = OnPlate(OBJECT_POWERCELL, -1.0f);
    const int firstId = first->GetID(), secondId = second->GetID();
    ASSERT_EQ(m_press->StartAction(0), ERR_OK);
    EXPECT_TRUE(first->GetLock());
    EXPECT_FALSE(second->GetLock()) << "only the first found";
    EXPECT_EQ(sound.Played(51).size(), 1u);
    EXPECT_EQ(m_press->StartAction(0), ERR_GENERIC) << "a cycle runs";

    // The plate goes down in about a second, so a quarter is reached near 0.25 s: nothing has
    // blown up at 0.2 s, one explosion is there at 0.3 s.
    Frames(m_building, 0.2f);
    EXPECT_TRUE(Pyros().empty());
    Frames(m_building, 0.1f);
    EXPECT_EQ(Pyros().size(), 1u) << "blown up once, a quarter down";
    EXPECT_LT(m_building->GetPosition(1).y, -5.0f);
    // At 0.8 s the plate is far past the quarter, and the explosion must not have been started
    // again by the frames since.
    Frames(m_building, 0.5f);
    EXPECT_EQ(Pyros().size(), 1u);
    // Plays the explosion to its end, when the object leaves the world. The destroyer does not
    // move on meanwhile, so these 5 s are not part of the sum below.
    RunEffects(5.0f);
    EXPECT_FALSE(Registered(firstId));
    EXPECT_TRUE(Registered(secondId));

    float rest = FramesUntil(m_building, [&] { return m_press->GetPhase() == 1; }, 6.0f);
    // 0.8 is the 0.2, 0.1 and 0.5 s already stepped, so about 4.2 s should remain.
    EXPECT_NEAR(0.8f + rest, 5.0f, 4.0f * STEP);
    EXPECT_EQ(m_building->GetPosition(1).y, 0.0f) << "the plate is back up";
    EXPECT_EQ(sound.Played(18).size(), 1u);
    EXPECT_EQ(sound.Played(42).size(), 1u);
}

TEST_F(AutoDestroyerTest, APlateLeftEmptyBeforeAQuarterBlowsUpNothingAndTheCycleRunsOn)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, m_building->GetPosition(0));
    ASSERT_EQ(m_press->StartAction(0), ERR_OK);
    // Moved after the start was accepted: what lies on the plate counts again at the quarter, and
    // 30 is well beyond the reach of 5.
    robot->SetPosition(0, Math::Vector(30.0f, 0.0f, 0.0f));
    Frames(m_building, 1.1f);
    EXPECT_TRUE(Pyros().empty());
    EXPECT_EQ(m_press->GetPhase(), 3);
}

TEST_F(AutoDestroyerTest, AnInfectedPressRefusesEveryOrder)
{
    // With titanium on the plate the refusal can come from the virus alone, not from
    // ERR_DESTROY_NOTHING.
    OnPlate(OBJECT_TITANIUM);
    m_building->SetVirusMode(true);
    EXPECT_EQ(m_press->StartAction(0), ERR_OBJECT_VIRUS);
    EXPECT_EQ(m_press->GetError(), ERR_OBJECT_VIRUS);
    m_building->SetVirusMode(false);
    EXPECT_EQ(m_press->GetError(), ERR_OK);
}

TEST_F(AutoDestroyerTest, TheButtonIsEnabledExactlyWhileSomethingLiesOnTheIdlePlate)
{
    ASSERT_TRUE(f.main->SelectObject(m_building));
    // Looks the button up afresh at each call and counts a missing one as disabled. That is why
    // its presence is asserted first: otherwise the check for a disabled button would pass without
    // any button.
    auto enabled = [&] {
        Ui::CControl* button = Control(EVENT_OBJECT_BDESTROY);
        return button != nullptr && button->TestState(Ui::STATE_ENABLE);
    };
    ASSERT_NE(Control(EVENT_OBJECT_BDESTROY), nullptr);
    EXPECT_FALSE(enabled());
    const int ore = OnPlate(OBJECT_TITANIUMORE)->GetID();
    // Lets frames pass after the ore is laid down before the button is expected to have changed.
    Frames(m_building, 0.6f);
    EXPECT_TRUE(enabled());

    Send(m_building, EVENT_OBJECT_BDESTROY);
    EXPECT_EQ(m_press->GetPhase(), 2);
    Frame(m_building);
    EXPECT_FALSE(enabled()) << "during the cycle";
    // Half a second takes the plate past the quarter, the effects then remove the ore, and 5 s
    // more end the cycle. The button is thus disabled because the plate is empty, not because the
    // press is busy.
    Frames(m_building, 0.5f);
    RunEffects(5.0f);
    Frames(m_building, 5.0f);
    EXPECT_FALSE(Registered(ore));
    EXPECT_FALSE(enabled());
}

TEST_F(AutoDestroyerTest, ACycleSavedMidwayGoesOnWhereItWasAndAnIdlePressSavesNothing)
{
    EXPECT_EQ(Saved(m_building).find("aExist"), std::string::npos);
    OnPlate(OBJECT_TITANIUM);
    ASSERT_EQ(m_press->StartAction(0), ERR_OK);
    Frames(m_building, 2.0f);  // pressed, half a second in
    std::string line = Saved(m_building);
    EXPECT_NE(line.find("aPhase=3"), std::string::npos);

    // The copy stands 100 away with nothing on its own plate, so it has to finish the cycle from
    // the saved line alone.
    CObject* other = nullptr;
    CAutoDestroyer* copy = Made<CAutoDestroyer>(OBJECT_DESTROYER, Math::Vector(100.0f, 0.0f, 0.0f), 0.0f, &other);
    ASSERT_TRUE(copy->Read(line.c_str()));
    EXPECT_EQ(copy->GetPhase(), 3);
    // Two of the five seconds had run when the line was saved, which leaves three.
    float rest = FramesUntil(other, [&] { return copy->GetPhase() == 1; }, 6.0f);
    EXPECT_NEAR(rest, 3.0f, 3.0f * STEP) << "the pressed second's rest and the 3 s rise";
}

} // namespace
