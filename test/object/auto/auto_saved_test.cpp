// The saved states of the automations with a phase machine: what a kind writes in each phase,
// and what a damaged or hand-made line may give that a kind must refuse; and the control
// windows of the kinds.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autodestroyer.h"
#include "object/auto/autoinfo.h"
#include "object/auto/automush.h"
#include "object/auto/autonest.h"
#include "object/auto/autopara.h"
#include "object/auto/autorepair.h"
#include "object/auto/autotower.h"

#include <functional>

namespace
{

// Feeds saved lines, both genuine and damaged, to the automations of several kinds of building and
// checks the phase each ends up in and that it goes on working from there. Further tests select
// buildings and look at the controls their windows hold. Lines are either written by hand in a
// table or saved from a running tower and altered. The table tests share one world and clear it
// after each row, after which pointers to the row's objects must not be used.
class AutoSavedTest : public AutoWorldTest
{
protected:
    //! The phase of the automation of a kind that reports it
    static int PhaseOf(CAuto* automat)
    {
        // Tries one class after another, since the phase is asked of each kind's own class. A kind
        // added to the tables must be added here too.
        if (auto* a = dynamic_cast<CAutoDestroyer*>(automat))
            return a->GetPhase();
        if (auto* a = dynamic_cast<CAutoRepair*>(automat))
            return a->GetPhase();
        if (auto* a = dynamic_cast<CAutoTower*>(automat))
            return a->GetPhase();
        if (auto* a = dynamic_cast<CAutoPara*>(automat))
            return a->GetPhase();
        if (auto* a = dynamic_cast<CAutoInfo*>(automat))
            return a->GetPhase();
        if (auto* a = dynamic_cast<CAutoNest*>(automat))
            return a->GetPhase();
        if (auto* a = dynamic_cast<CAutoMush*>(automat))
            return a->GetPhase();
        // Also the answer for a null automation, as a cast of null gives null. No row expects -1,
        // so a kind left out above fails its test.
        return -1;
    }
};

TEST_F(AutoSavedTest, AKindReadsOnlyItsOwnPhasesAndPhasesThatEnd)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        const char* line;
        bool read;
        int phase;              // after the reading
        float endsWithin;       // seconds in which the phase read must end; 0 to skip
    };
    // The time left is what remains of the progress divided by the speed: 0.5 / 1 = 0.5 s for the
    // pressed destroyer, 0.75 / 0.5 = 1.5 s for the refusing post. Each limit lies a little above.
    // A speed of 0, a negative one or one that is not a number would never bring the progress to 1
    // if used as written, so such lines are accepted but must still end in time.
    const Case cases[] = {
        { "destroyer pressed", OBJECT_DESTROYER, " aExist=1 aPhase=3 aProgress=0.5 aSpeed=1", true, 3, 0.6f },
        { "destroyer phase 9", OBJECT_DESTROYER, " aExist=1 aPhase=9 aProgress=0.5 aSpeed=1", false, 1, 0.0f },
        { "destroyer speed 0", OBJECT_DESTROYER, " aExist=1 aPhase=4 aProgress=0 aSpeed=0", true, 4, 3.1f },
        { "repair speed not a number", OBJECT_REPAIRCENTER, " aExist=1 aPhase=2 aProgress=0 aSpeed=nan", true, 2, 3.1f },
        { "repair negative speed", OBJECT_REPAIRCENTER, " aExist=1 aPhase=4 aProgress=0.5 aSpeed=-2", true, 4, 1.6f },
        { "conductor progress past 1", OBJECT_POWERCAPTOR, " aExist=1 aPhase=2 aProgress=7 aSpeed=0.5", true, 2, 0.1f },
        { "conductor phase 0", OBJECT_POWERCAPTOR, " aExist=1 aPhase=0", false, 1, 0.0f },
        { "post refusing", OBJECT_EXCHANGEPOST, " aExist=1 aPhase=4 aProgress=0.25 aSpeed=0.5", true, 4, 1.6f },
        { "post phase 5", OBJECT_EXCHANGEPOST, " aExist=1 aPhase=5 aProgress=0.25 aSpeed=0.5", false, 1, 0.0f },
        { "nest growing, infinite speed", OBJECT_ALIENNEST, " aExist=1 aPhase=2 aProgress=0 aSpeed=inf", true, 2, 5.1f },
        { "mushroom phase 6", OBJECT_MUSHROOM2, " aExist=1 aPhase=6", false, 1, 0.0f },
        { "mushroom smoking", OBJECT_MUSHROOM2, " aExist=1 aPhase=5 aProgress=0.5 aSpeed=0.5", true, 5, 1.1f },
        { "tower phase 1 is never written", OBJECT_DEFENSETOWER, " aExist=1 aPhase=1", false, 2, 0.0f },
        { "an idle line", OBJECT_DESTROYER, " aType=24 aBusy=0", false, 1, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new building for every row, so a refused line must leave the phase it was created
        // with: 2 for the tower, 1 for the other kinds.
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, c.type, 1.0f);
        ASSERT_NE(object, nullptr);
        CAuto* automat = object->GetAuto();
        EXPECT_EQ(automat->Read(c.line), c.read);
        EXPECT_EQ(PhaseOf(automat), c.phase);
        if (c.endsWithin > 0.0f)
        {
            // Waits half a second beyond the limit, so a phase that ends slightly late fails with
            // its measured time, while one that never ends gives a negative value.
            float ended = FramesUntil(object, [&] { return PhaseOf(automat) != c.phase; }, c.endsWithin + 0.5f);
            EXPECT_GE(ended, 0.0f);
            EXPECT_LE(ended, c.endsWithin);
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(AutoSavedTest, ATowerSavedWhileAimingTurnsOnFromItsSavedAnglesAndRefusesAnAngleThatIsNotANumber)
{
    CObject* tower = nullptr;
    // Made returns the automation and hands back the object itself through its last argument.
    CAutoTower* gun = Made<CAutoTower>(OBJECT_DEFENSETOWER, Math::Vector(), 0.0f, &tower);
    PlugCell(tower, 1.0f);
    Insect(OBJECT_ALIENANT, Math::Vector(0.0f, 0.0f, 60.0f));
    FramesUntil(tower, [&] { return gun->GetPhase() == 4; }, 5.0f);
    // Half a second into the turn, so the line is saved between the start and goal angles and both
    // matter when it is read.
    Frames(tower, 0.5f);
    const std::string line = Saved(tower);

    CObject* copy = nullptr;
    // Same place and same heading as the first tower, so that equal angles mean the same aim at
    // the insect.
    CAutoTower* reread = Made<CAutoTower>(OBJECT_DEFENSETOWER, Math::Vector(), 0.0f, &copy);
    PlugCell(copy, 1.0f);
    ASSERT_TRUE(reread->Read(line.c_str()));
    EXPECT_EQ(reread->GetPhase(), 4);
    // Frame by frame the reread turret turns as the saved one goes on turning.
    for (int i = 0; i < 30; ++i)
    {
        // Both towers advance by one frame each before they are compared; stepping one ahead of
        // the other would show as a difference in angle.
        Frame(tower);
        Frame(copy);
        ASSERT_NEAR(copy->GetAngleY(1), tower->GetAngleY(1), 1e-4f) << "frame " << i;
        ASSERT_NEAR(copy->GetAngleZ(2), tower->GetAngleZ(2), 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(reread->GetPhase(), 5) << "it fired";

    struct Case
    {
        const char* name;
        const char* key;
        const char* value;
        int phase;  // after the reading
    };
    // A bad angle leaves the tower aiming, but without a usable target it goes back to phase 2,
    // the one a new tower starts in.
    const Case cases[] = {
        { "a start angle not a number", "aAngleYactual", "nan", 4 },
        { "a goal infinite", "aAngleZfinal", "inf", 4 },
        { "a target not a position", "aTargetPos", "nan;0;inf", 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string hostile = line;
        // The space in front keeps the search from matching the tail of a longer key. If the key
        // is the last one, end is npos and the replacement runs to the end of the line.
        size_t at = hostile.find(std::string(" ") + c.key + "=");
        ASSERT_NE(at, std::string::npos);
        size_t end = hostile.find(' ', at + 1);
        hostile.replace(at, end - at, std::string(" ") + c.key + "=" + c.value);
        // Reuses the variable copy for the new tower; the one compared above stays in the world.
        CAutoTower* damaged = Made<CAutoTower>(OBJECT_DEFENSETOWER, Math::Vector(200.0f, 0.0f, 0.0f), 0.0f, &copy);
        PlugCell(copy, 1.0f);
        // The line as a whole is still accepted: a damaged value is dealt with on its own.
        EXPECT_TRUE(damaged->Read(hostile.c_str()));
        EXPECT_EQ(damaged->GetPhase(), c.phase);
        // Gives a bad number time to spread from the saved state into the turret's angles, where
        // isfinite would catch both nan and infinity.
        Frames(copy, 2.0f);
        EXPECT_TRUE(std::isfinite(copy->GetAngleY(1)));
        EXPECT_TRUE(std::isfinite(copy->GetAngleZ(2)));
    }
}

TEST_F(AutoSavedTest, EachKindShowsItsPictureAndItsOwnControls)
{
    struct Case
    {
        ObjectType type;
        int picture;
        std::vector<EventType> controls;
    };
    const Case cases[] = {
        { OBJECT_POWERSTATION, 104, { EVENT_OBJECT_GENERGY } },
        { OBJECT_REPAIRCENTER, 106, {} },
        { OBJECT_DEFENSETOWER, 107, { EVENT_OBJECT_GENERGY, EVENT_OBJECT_LIMIT } },
        { OBJECT_POWERCAPTOR, 113, { EVENT_OBJECT_LIMIT } },
        { OBJECT_RADARSTATION, 105, { EVENT_OBJECT_GRADAR } },
        { OBJECT_EXCHANGEPOST, 112, { EVENT_OBJECT_GINFO } },
        { OBJECT_DESTROYER, 106, { EVENT_OBJECT_BDESTROY } },
        { OBJECT_VAULT, 114, {} },
        { OBJECT_HOUSTON, 115, {} },
        { OBJECT_SPACESHIP, 100, { EVENT_OBJECT_BTAKEOFF } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        CObject* building = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, c.type, 0.5f);
        ASSERT_NE(building, nullptr);
        // The window is built by selecting, so the controls can only be looked up after this.
        ASSERT_TRUE(f.main->SelectObject(building));
        Ui::CControl* picture = Control(EVENT_OBJECT_TYPE);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetIcon(), c.picture);
        // For the kinds with an empty list nothing is checked beyond the picture.
        for (EventType control : c.controls)
            EXPECT_NE(Control(control), nullptr) << control;
        f.main->DeselectAll();
        EXPECT_EQ(Control(EVENT_OBJECT_TYPE), nullptr) << "deselecting removes the window";
        f.main->DeleteAllObjects();
    }
}

TEST_F(AutoSavedTest, TheEnergyGaugesShowTheStoreAndTheTowersCell)
{
    CObject* station = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_POWERSTATION, 0.6f);
    ASSERT_TRUE(f.main->SelectObject(station));
    // Lets a few frames pass so that the gauge has taken up the current level before it is read.
    Frames(station, 0.2f);
    EXPECT_NEAR(Gauge(EVENT_OBJECT_GENERGY), 0.6f, 1e-5f);
    // The station goes first, so that the gauge found next under the same event is the tower's.
    f.main->DeleteAllObjects();

    CObject* tower = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_DEFENSETOWER, 1.0f);
    // The tower is created with 1.0 but its cell holds 0.25, so the value read shows that the
    // gauge follows the cell.
    PlugCell(tower, 0.25f);
    ASSERT_TRUE(f.main->SelectObject(tower));
    Frames(tower, 0.2f);
    EXPECT_NEAR(Gauge(EVENT_OBJECT_GENERGY), 0.25f, 1e-5f);
}

} // namespace
