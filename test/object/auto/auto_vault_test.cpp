// The vault over fixed-step frames: keys counted in their sectors and snapped into place, the
// doors following the count, the opening that frees the content, the content deleted with a
// vault that still holds it, and a save in each phase.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autosafe.h"

namespace
{

// The tests share a vault at the origin with a robot in its middle as content. Keys are counted
// about once a second, so the tests let at least that long pass before they look at the count.
class AutoVaultTest : public AutoWorldTest
{
protected:
    void SetUp() override
    {
        AutoWorldTest::SetUp();
        m_safe = Made<CAutoSafe>(OBJECT_VAULT, Math::Vector(), 0.0f, &m_vault);
        ASSERT_NE(m_safe, nullptr);
        m_content = Robot(OBJECT_WHEELEDGRABBER, Math::Vector());
    }

    //! A key of the type dropped at \a degrees around the vault (measured as the vault measures
    //! its places), \a dist from its centre
    CObject* Key(ObjectType type, float degrees, float dist = 16.0f)
    {
        float a = degrees * Math::DEG_TO_RAD;
        // The angle starts on the x axis and turns towards the z axis, so A's place at 180 degrees
        // is x = -16 and D's at 90 is z = 16.
        Math::Vector pos(dist * std::cos(a), 0.0f, dist * std::sin(a));
        return CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, type);
    }

    float Degrees() const { return m_safe->GetDoorAngle() / Math::DEG_TO_RAD; }

    CObject* m_vault = nullptr;
    CAutoSafe* m_safe = nullptr;
    CObject* m_content = nullptr;
};

// A sector reaches 8 degrees to each side of its place, so A counts at 187 and not at 189. B's
// sector lies across 0, which is why it is tried from both sides. A key that counts is moved to
// radius 16 and height 1; one that does not stays where it fell.
TEST_F(AutoVaultTest, KeysCountInTheirSixteenDegreeSectorsAndSnapIntoPlace)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float degrees, dist;
        bool counts;
    };
    const Case cases[] = {
        { "A at its place", OBJECT_KEYA, 180.0f, 16.0f, true },
        { "A 7 degrees off", OBJECT_KEYA, 187.0f, 12.0f, true },
        { "A 9 degrees off", OBJECT_KEYA, 189.0f, 16.0f, false },
        { "B across the wrap at 355", OBJECT_KEYB, -5.0f, 16.0f, true },
        { "B at 7", OBJECT_KEYB, 7.0f, 16.0f, true },
        { "C at 270", OBJECT_KEYC, 270.0f, 16.0f, true },
        { "D at 270, C's sector", OBJECT_KEYD, 270.0f, 16.0f, false },
        { "D farther than 20", OBJECT_KEYD, 90.0f, 21.0f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* key = Key(c.type, c.degrees, c.dist);
        Math::Vector dropped = key->GetPosition(0);
        Frames(m_vault, 1.1f);
        EXPECT_EQ(m_safe->GetKeyCount(), c.counts ? 1 : 0);
        if (c.counts)
        {
            // D needs no angle of its own here, as none of its rows counts.
            float a = (c.type == OBJECT_KEYA ? 180.0f : c.type == OBJECT_KEYB ? 0.0f : 270.0f) * Math::DEG_TO_RAD;
            Math::Vector place(16.0f * std::cos(a), 1.0f, 16.0f * std::sin(a));
            EXPECT_TRUE(Math::VectorsEqual(key->GetPosition(0), place, 1e-3f));
        }
        else
        {
            EXPECT_TRUE(Math::VectorsEqual(key->GetPosition(0), dropped)) << "not moved";
        }
        CObjectManager::GetInstancePointer()->DeleteObject(key);
        // Two seconds cover the next count, which finds no key, and the closing of the doors, so
        // the next row begins with a shut vault.
        Frames(m_vault, 2.0f);
    }
}

// Both D keys lie within 8 degrees of 90, so each is snapped, but the slot is filled only once.
// The A key lies exactly in its place and is left out just because something carries it.
TEST_F(AutoVaultTest, TwoKeysOfOneLetterFillOneSlotAndACarriedKeyDoesNotCount)
{
    CObject* first = Key(OBJECT_KEYD, 88.0f);
    CObject* second = Key(OBJECT_KEYD, 93.0f, 14.0f);
    CObject* carried = Key(OBJECT_KEYA, 180.0f);
    carried->SetTruck(Robot(OBJECT_WHEELEDGRABBER, Math::Vector(-18.0f, 0.0f, 0.0f)));
    Frames(m_vault, 1.1f);
    EXPECT_EQ(m_safe->GetKeyCount(), 1);
    EXPECT_TRUE(Math::VectorsEqual(first->GetPosition(0), second->GetPosition(0), 1e-3f)) << "both in the same place";
}

TEST_F(AutoVaultTest, TheDoorsFollowTheCountAtThirteenDegreesASecond)
{
    Key(OBJECT_KEYA, 180.0f);
    Key(OBJECT_KEYB, 0.0f);
    CObject* third = Key(OBJECT_KEYC, 270.0f);
    // Each key is worth 5 degrees. The count may take a second and the 15 degrees take about 1.14
    // at 13.125 a second, so three seconds are enough.
    Frames(m_vault, 3.0f);
    EXPECT_NEAR(Degrees(), 15.0f, 1e-3f);

    CObjectManager::GetInstancePointer()->DeleteObject(third);
    float closing = FramesUntil(m_vault, [&] { return Degrees() <= 10.0f; }, 3.0f);
    // A timeout gives -1 and fails here, and so would doors that already stood at 10 degrees
    // before the key was taken away.
    EXPECT_GT(closing, 0.0f);
    EXPECT_LT(closing, 1.0f + 5.0f / 13.125f + 2.0f * STEP) << "the next count, then 5 degrees";
    EXPECT_NEAR(Degrees(), 10.0f, 1e-3f);
    EXPECT_TRUE(m_content->GetLock()) << "locked in from the first frame";
}

TEST_F(AutoVaultTest, TheFourthKeyOpensTheVaultInEightSecondsAndFreesTheContent)
{
    std::vector<CObject*> keys = { Key(OBJECT_KEYA, 180.0f), Key(OBJECT_KEYB, 0.0f), Key(OBJECT_KEYC, 270.0f),
                                   Key(OBJECT_KEYD, 90.0f) };
    FramesUntil(m_vault, [&] { return m_safe->GetPhase() == 2; }, 2.0f);
    ASSERT_EQ(m_safe->GetPhase(), 2);
    for (CObject* key : keys)
        EXPECT_TRUE(key->GetLock());
    // Half of the eight seconds have passed, so the keys have sunk half of 2.2 from their height
    // of 1, to about -0.1. Until the end the content stays locked and the vault stays solid.
    Frames(m_vault, 4.0f);
    EXPECT_NEAR(keys[0]->GetPosition(0).y, 1.0f - 2.2f * 0.5f, 0.05f) << "sinking";
    EXPECT_TRUE(m_content->GetLock());
    EXPECT_GT(m_vault->GetCrashSphereTotal(), 0);

    float opened = FramesUntil(m_vault, [&] { return m_safe->GetPhase() == 3; }, 5.0f);
    EXPECT_NEAR(4.0f + opened, 8.0f, 3.0f * STEP);
    EXPECT_TRUE(All(OBJECT_KEYA).empty());
    EXPECT_FALSE(m_content->GetLock());
    EXPECT_EQ(m_vault->GetCrashSphereTotal(), 0) << "at the same moment";
    EXPECT_EQ(sound.Played(73).size(), 1u);
    // The keys are gone by now, so a count would find none. The open vault must no longer follow
    // the count, or it would close and lock the robot in again.
    Frames(m_vault, 5.0f);
    EXPECT_FALSE(m_content->GetLock()) << "never locked in again";
    EXPECT_NEAR(Degrees(), 120.0f, 1e-3f) << "wide open";
}

TEST_F(AutoVaultTest, ClosedTheVaultTakesItsContentWithItOpenItLeavesAVisitorAlone)
{
    // The content is locked in by the first frame, and it is the locked content that goes with the
    // vault. After the deletion m_content no longer points to a living object.
    Frame(m_vault);
    CObjectManager::GetInstancePointer()->DeleteObject(m_vault);
    EXPECT_TRUE(All(OBJECT_WHEELEDGRABBER).empty());

    m_safe = Made<CAutoSafe>(OBJECT_VAULT, Math::Vector(), 0.0f, &m_vault);
    // Reading a saved open phase gives an open vault without keys or eight seconds of opening.
    ASSERT_TRUE(m_safe->Read(" aExist=1 aPhase=3 aProgress=0.5 aSpeed=0.01"));
    CObject* visitor = Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(2.0f, 0.0f, 0.0f));
    Frame(m_vault);
    EXPECT_FALSE(visitor->GetLock());
    CObjectManager::GetInstancePointer()->DeleteObject(m_vault);
    EXPECT_EQ(All(OBJECT_WHEELEDSHOOTER).size(), 1u);
}

// The door angle is not among the saved values. An opening vault therefore starts again from 0 and
// has moved one step after a frame, while an open one stands at 120 at once.
TEST_F(AutoVaultTest, AVaultSavedInEachPhaseComesBackWithItsDoorsAndItsContentAsTheyWere)
{
    struct Case
    {
        const char* name;
        const char* line;
        int phase;
        float doorsAfterFrame;  // degrees, one frame after reading
        bool spheres;
        bool contentLocked;
    };
    const Case cases[] = {
        { "closed: nothing saved", "", 1, 0.0f, true, true },
        { "opening", " aExist=1 aPhase=2 aProgress=0.5 aSpeed=0.125", 2, 13.125f * STEP, true, true },
        { "open", " aExist=1 aPhase=3 aProgress=0.2 aSpeed=0.01", 3, 120.0f, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.main->DeleteAllObjects();
        m_safe = Made<CAutoSafe>(OBJECT_VAULT, Math::Vector(), 0.0f, &m_vault);
        m_content = Robot(OBJECT_WHEELEDGRABBER, Math::Vector());
        // An empty line holds nothing to restore, so the reading reports false and the vault stays
        // closed in phase 1.
        EXPECT_EQ(m_safe->Read(c.line), c.phase != 1);
        Frame(m_vault);
        EXPECT_EQ(m_safe->GetPhase(), c.phase);
        EXPECT_NEAR(Degrees(), c.doorsAfterFrame, 1e-3f);
        EXPECT_EQ(m_vault->GetCrashSphereTotal() > 0, c.spheres);
        EXPECT_EQ(m_content->GetLock(), c.contentLocked);
        if (c.phase == 2)
        {
            // The line was saved at half the progress with 0.125 a second, which leaves four
            // seconds of opening.
            Frames(m_vault, 4.1f);
            EXPECT_EQ(m_safe->GetPhase(), 3) << "the rest of the opening";
            EXPECT_FALSE(m_content->GetLock());
        }
    }
}

} // namespace
